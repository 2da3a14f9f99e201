#pragma once
// The draws the software renderer's frame gets from the engine itself rather than from SDL: a
// turned picture with an opacity or a colour (RotatedBlend) and a blended fill (BlendFill),
// written into the frame's pixels after a flush of what SDL was asked to draw before, pixel
// for pixel as SDL would have drawn them.
#include <cstdint>

#include "engine/render/frame_pixels.h"
#include "engine/render/pixel_area.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;
struct SDL_Color;

namespace eng {

class InPlaceDrawing {
  public:
    /// Where the renderer draws: its frame (an offscreen surface, or else the window's), the
    /// view within the frame and the clip within the view (nullptr: none).
    struct Target {
        SDL_Renderer* renderer = nullptr;
        SDL_Surface* offscreen = nullptr;
        SDL_Window* window = nullptr;
        PixelArea frame, view;
        const PixelArea* clip = nullptr;
    };

    /// Whether a draw at this angle, flip and opacity may be turned in place: SDL copies whole
    /// quarter turns without filtering and blends full opacity through another blitter.
    static bool Turns(float angle, int flip, uint8_t alpha);
    /// A whole streaming picture drawn turned at its own size at `d` (view pixels) about
    /// `center`; false, drawing nothing, where SDL is to draw it.
    static bool Turn(const Target& target, SDL_Texture* texture, const SDL_Rect& s,
                     const SDL_FRect& d, float angle, const SDL_FPoint& center, const SDL_Color& c);
    /// SDL's blended fill of `d` (view pixels) with a colour at an opacity below full; false
    /// where SDL is to fill it.
    static bool Fill(const Target& target, const SDL_FRect& d, const SDL_Color& c);

  private:
    /// The frame's pixels and what drawing may change, everything asked of SDL before drawn.
    static bool Open(const Target& target, FramePixels& frame, PixelArea& clip);
};

}  // namespace eng
