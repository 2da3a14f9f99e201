#include "engine/ui/run_pages.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/texture.h"

namespace eng {

std::shared_ptr<Texture> RunPages::Place(SDL_Surface* run) {
    const int w = run->w + 2 * kPad, h = run->h + 2 * kPad;
    if (w > kWidth || h > kTallest) return nullptr;
    for (Page& page : pages_) {
        if (!page.picture->holdsPixels()) continue;  // handed to a software renderer
        if (Row* row = Find(page, w, h)) return Put(page, *row, run);
    }
    if (pages_.size() >= kPages) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    pages_.push_back({std::make_shared<Texture>(s, "text page"), {}});
    Row* row = Find(pages_.back(), w, h);
    return row ? Put(pages_.back(), *row, run) : nullptr;
}

// A row with room that is not much taller than the run; a new row; or an emptied one.
RunPages::Row* RunPages::Find(Page& page, int w, int h) {
    for (Row& row : page.rows)
        if (row.h >= h && row.h <= h + h / 2 + 4 && row.x + w <= kWidth) return &row;
    const int bottom = page.rows.empty() ? 0 : page.rows.back().y + page.rows.back().h;
    if (bottom + h <= kHeight) {
        page.rows.push_back({bottom, h, 0, {}});
        return &page.rows.back();
    }
    for (Row& row : page.rows) {
        if (row.h < h || !std::ranges::all_of(row.runs, [](const auto& r) { return r.expired(); }))
            continue;
        SDL_Surface* blank =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, row.h, 32, SDL_PIXELFORMAT_ARGB8888);
        const bool cleared = blank && page.picture->Update({0, row.y, kWidth, row.h}, blank);
        SDL_FreeSurface(blank);
        if (!cleared) return nullptr;
        row.x = 0;
        row.runs.clear();
        return &row;
    }
    return nullptr;
}

std::shared_ptr<Texture> RunPages::Put(Page& page, Row& row, SDL_Surface* run) {
    const PixelArea at{row.x + kPad, row.y + kPad, run->w, run->h};
    if (!page.picture->Update(at, run)) return nullptr;
    row.x += run->w + 2 * kPad;
    auto part = std::make_shared<Texture>(page.picture, at, "text");
    row.runs.push_back(part);
    return part;
}

}  // namespace eng
