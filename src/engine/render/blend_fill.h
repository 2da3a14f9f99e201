#pragma once
// A rectangle of a frame filled with a colour at an opacity below full, pixel for pixel as SDL's
// software renderer blends a fill (SDL_RenderFillRect with SDL_BLENDMODE_BLEND), eight channels
// at a time where SSE2 is there: a dialog's dimming over the whole view cost SDL about a
// millisecond a frame at 1920x1080.
#include <cstdint>

#include "engine/render/frame_pixels.h"
#include "engine/render/pixel_area.h"

namespace eng {

class BlendFill {
  public:
    /// Fills `area` (frame pixels) within `clip`.
    static void Fill(const FramePixels& frame, const PixelArea& area, const PixelArea& clip,
                     uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /// The same one channel at a time, as builds without SSE2 (the web, ARM) fill.
    static void FillPortable(const FramePixels& frame, const PixelArea& area, const PixelArea& clip,
                             uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};

}  // namespace eng
