#include "engine/ui/run_pages.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/texture.h"

namespace eng {

std::shared_ptr<Texture> RunPages::Place(SDL_Surface* run, bool lentOnly) {
    const int w = run->w + 2 * kPad, h = run->h + 2 * kPad;
    if (w > kWidth || h > kTallest) return nullptr;
    for (Page& page : pages_) {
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

bool RunPages::Clear(Page& page, const PixelArea& area) {
    SDL_Surface* blank =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool cleared = blank && page.picture->Update(area, blank);
    SDL_FreeSurface(blank);
    return cleared;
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
        if (!Clear(page, {room.x, row.y, room.w, row.h})) return {};
        row.x = room.x;
        row.slots.clear();
        return {&row};
    }
    return {};
}

std::shared_ptr<Texture> RunPages::Put(Page& page, Spot spot, SDL_Surface* run) {
    Row& row = *spot.row;
    const int x = spot.reused ? spot.reused->x : row.x;
    if (spot.reused && !Clear(page, {x, row.y, spot.reused->w, row.h})) return nullptr;
    const PixelArea at{x + kPad, row.y + kPad, run->w, run->h};
    if (!page.picture->Update(at, run)) return nullptr;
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
