#pragma once
// Runs of text sharing pages, for renderers where changing textures costs (GPU ones): a frame's
// texts then draw from one or two textures. A page is cut into rows; a row whose runs are all
// gone is cleared and filled again. When every page is full, Place gives nullptr and the run
// gets a picture of its own.
#include <memory>
#include <vector>

struct SDL_Surface;

namespace eng {

class Texture;

class RunPages {
  public:
    static constexpr int kWidth = 1024, kHeight = 512;
    static constexpr int kPages = 4;
    static constexpr int kPad = 1;  // transparent gap, so smooth scaling takes no neighbour in
    static constexpr int kTallest = 128;

    /// The run's pixels copied onto a page (the run stays the caller's); nullptr when it does
    /// not fit.
    std::shared_ptr<Texture> Place(SDL_Surface* run);
    size_t pages() const { return pages_.size(); }
    void Clear() { pages_.clear(); }

  private:
    struct Row {
        int y = 0, h = 0, x = 0;
        std::vector<std::weak_ptr<Texture>> runs;
    };
    struct Page {
        std::shared_ptr<Texture> picture;
        std::vector<Row> rows;
    };
    static Row* Find(Page& page, int w, int h);
    static std::shared_ptr<Texture> Put(Page& page, Row& row, SDL_Surface* run);
    std::vector<Page> pages_;
};

}  // namespace eng
