#pragma once
// Runs of text sharing pages, for renderers where changing textures costs (GPU ones): a frame's
// texts then draw from one or two textures. A page is cut into rows; a row whose runs are all
// gone is filled again. When every page is full, Place gives nullptr and the run
// gets a picture of its own. A run that is gone leaves its slot in the row to a run as wide or
// narrower. Room lent on an atlas page (below its pictures) fills first, so
// runs drawn between the pictures (a ball's number over the ball) share their texture.
#include <memory>
#include <vector>

#include "engine/render/texture.h"

struct SDL_Surface;

namespace eng {

class RunPages {
  public:
    static constexpr int kWidth = 1024, kHeight = 512;
    static constexpr int kPages = 4;
    static constexpr int kPad = 1;  // transparent gap, so smooth scaling takes no neighbour in
    static constexpr int kTallest = 128;

    /// The run's pixels copied onto a page (the run stays the caller's); nullptr when it does
    /// not fit. `lentOnly`: only onto lent room.
    std::shared_ptr<Texture> Place(SDL_Surface* run, bool lentOnly = false);
    /// Room on another page (an atlas page, read from a file) that runs may use, before the
    /// pages of their own; lending the same page again changes nothing. A run placed there
    /// keeps a copy of its pixels: the page's copy lives only in the renderer.
    void Lend(const std::shared_ptr<Texture>& page, const PixelArea& room);
    /// Pages of their own (lent room not counted).
    size_t pages() const;
    void Clear() { pages_.clear(); }

  private:
    struct Slot {
        int x = 0, w = 0;  // with the gaps
        std::weak_ptr<Texture> run;
    };
    struct Row {
        int y = 0, h = 0, x = 0;  // x: where the next slot goes
        std::vector<Slot> slots;
    };
    /// Where a run goes: a row, and in it a slot whose run is gone (nullptr: the row's end).
    struct Spot {
        Row* row = nullptr;
        Slot* reused = nullptr;
    };
    struct Page {
        std::shared_ptr<Texture> picture;
        std::vector<Row> rows;
        PixelArea room{0, 0, kWidth, kHeight};
        bool lent = false;
    };
    static Spot Find(Page& page, int w, int h);
    static std::shared_ptr<Texture> Put(Page& page, Spot spot, SDL_Surface* run);
    std::vector<Page> pages_;
};

}  // namespace eng
