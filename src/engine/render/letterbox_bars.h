#pragma once
// The bars beside the view of a window wider or taller than 9:16: the backdrop picture, cropped
// to cover the whole frame, is stretched once per size or picture change into pictures of the
// bars in the frame's own pixel format, which each frame then copies plainly (a stretch of the
// bars every frame cost a software renderer 10 ms at 1920x1080). Black bars with no picture.
#include <memory>

#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class LetterboxBars {
  public:
    /// Where the view lies in the frame, in frame pixels.
    struct Layout {
        PixelArea frame, view;
    };

    /// `format`: the frame's pixel format (an SDL_PIXELFORMAT_* value).
    explicit LetterboxBars(unsigned format) : format_(format) {}
    LetterboxBars(const LetterboxBars&) = delete;
    LetterboxBars& operator=(const LetterboxBars&) = delete;
    ~LetterboxBars() { Forget(); }

    /// nullptr: black bars.
    void SetBackdrop(std::shared_ptr<Texture> backdrop);
    /// Fills the bars (with the whole frame as the viewport); the draw calls it made.
    int Draw(SDL_Renderer* renderer, const Layout& layout);
    /// Lets go of the kept pictures (their renderer goes, or lost its drawn-into pictures);
    /// the next Draw makes them again.
    void Forget();

  private:
    /// The two bars of a layout (either may be empty).
    static void Bars(const Layout& layout, PixelArea out[2]);
    /// Draws the backdrop's share of `bar` (frame pixels) at `at` in the current target.
    void Stretch(SDL_Renderer* renderer, SDL_Texture* picture, const Layout& layout,
                 const PixelArea& bar, const PixelArea& at) const;
    bool Build(SDL_Renderer* renderer, SDL_Texture* picture, const Layout& layout);

    unsigned format_;
    std::shared_ptr<Texture> backdrop_;
    SDL_Texture* kept_[2] = {nullptr, nullptr};
    Layout keptFor_;
    uint64_t keptSerial_ = 0;
    bool built_ = false;  // kept_ answer keptFor_ and keptSerial_ (null ones: not made)
};

}  // namespace eng
