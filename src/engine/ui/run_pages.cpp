#include "engine/ui/run_pages.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/texture.h"

namespace eng {

std::shared_ptr<Texture> RunPages::Place(SDL_Surface* run, bool lentOnly) {
    const int w = run->w + 2 * kPad, h = run->h + 2 * kPad;
    if (w > kWidth || h > kTallest) return nullptr;
    for (Page& page : pages_) {
        // Lend keeps lent pages in front, so the first page that is not lent ends this search.
        if (lentOnly && !page.lent) break;
        if (!page.lent && !page.picture->holdsPixels()) continue;  // handed to a software renderer
        if (Spot spot = Find(page, w, h); spot.row)
            if (auto part = Put(page, spot, run)) return part;
    }
    if (lentOnly || pages() >= kPages) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    pages_.push_back({std::make_shared<Texture>(s, "text page"), {}});
    Spot spot = Find(pages_.back(), w, h);
    return spot.row ? Put(pages_.back(), spot, run) : nullptr;
}

void RunPages::Lend(const std::shared_ptr<Texture>& page, const PixelArea& room) {
    if (!page || room.w <= 2 * kPad || room.h <= 2 * kPad) return;
    if (std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.picture == page; }))
        return;
    // Before the pages of their own, after rooms lent earlier.
    const auto at =
        std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.lent; });
    pages_.insert(at, Page{page, {}, room, true});
}

size_t RunPages::pages() const {
    return static_cast<size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.lent; }));
}

// In a row not much taller than the run: room at its end, else a new row, else the slot of a
// run that is gone; else a row whose runs are all gone, cleared.
RunPages::Spot RunPages::Find(Page& page, int w, int h) {
    const PixelArea& room = page.room;
    auto fits = [&](const Row& row) { return row.h >= h && row.h <= h + h / 2 + 4; };
    for (Row& row : page.rows)
        if (fits(row) && row.x + w <= room.x + room.w) return {&row};
    const int bottom = page.rows.empty() ? room.y : page.rows.back().y + page.rows.back().h;
    if (bottom + h <= room.y + room.h) {
        page.rows.push_back({bottom, h, room.x, {}});
        return {&page.rows.back()};
    }
    for (Row& row : page.rows) {
        if (!fits(row)) continue;
        for (Slot& slot : row.slots)
            if (slot.w >= w && slot.run.expired()) return {&row, &slot};
    }
    for (Row& row : page.rows) {
        if (row.h < h || !std::all_of(row.slots.begin(), row.slots.end(),
                                      [](const Slot& s) { return s.run.expired(); }))
            continue;
        row.x = room.x;
        row.slots.clear();
        return {&row};
    }
    return {};
}

std::shared_ptr<Texture> RunPages::Put(Page& page, Spot spot, SDL_Surface* run) {
    Row& row = *spot.row;
    const int x = spot.reused ? spot.reused->x : row.x;
    // The run goes onto the page with its transparent gap around it, in one write: what a run
    // gone before left in the slot or the row lies outside every gap, where no drawing samples,
    // so nothing is cleared first (on a software OpenGL a cleared row was most of the uploads).
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, run->w + 2 * kPad, run->h + 2 * kPad,
                                                         32, SDL_PIXELFORMAT_ARGB8888);
    if (!framed) return nullptr;
    SDL_Rect inside{kPad, kPad, run->w, run->h};
    SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_NONE);
    const bool written = SDL_BlitSurface(run, nullptr, framed, &inside) == 0 &&
                         page.picture->Update({x, row.y, framed->w, framed->h}, framed);
    SDL_FreeSurface(framed);
    if (!written) return nullptr;
    const PixelArea at{x + kPad, row.y + kPad, run->w, run->h};
    SDL_Surface* own = page.lent ? SDL_DuplicateSurface(run) : nullptr;
    auto part = std::make_shared<Texture>(page.picture, at, "text", own);
    if (spot.reused) {
        spot.reused->run = part;
    } else {
        row.slots.push_back({x, run->w + 2 * kPad, part});
        row.x += run->w + 2 * kPad;
    }
    return part;
}

}  // namespace eng
