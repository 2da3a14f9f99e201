#pragma once
// A picture drawn turned about a point straight into a 32-bit frame, pixel for pixel as SDL's
// software renderer draws it (SDL_RenderCopyEx: a bilinear or nearest rotation into a turned
// copy, then its generic blend of that copy with a colour or an opacity), in one pass over the
// pixels the turned picture covers: no turned copy is made and cleared on every frame, and
// the transparent pixels around it are not blended. (A glow 472 pixels wide that turns on every
// frame cost SDL about 5 ms a frame at 1920x1080.)
#include <cstdint>

#include "engine/render/frame_pixels.h"
#include "engine/render/pixel_area.h"

namespace eng {

class RotatedBlend {
  public:
    /// ARGB8888 pixels, rows `pitch` bytes apart.
    struct Source {
        const uint32_t* pixels = nullptr;
        int pitch = 0;
        int width = 0, height = 0;
        bool smooth = true;  // bilinear filtering; nearest otherwise
    };
    struct Turn {
        int x = 0, y = 0;                // the picture's top left before turning, in frame pixels
        double degrees = 0;              // clockwise on the screen
        float centerX = 0, centerY = 0;  // the point it turns about, from its top left
        uint8_t r = 255, g = 255, b = 255, a = 255;  // the colour and opacity it is drawn with
        PixelArea clip;                              // the frame pixels it may change
    };

    /// Draws the source turned; false, drawing nothing, where SDL takes another way: a whole
    /// number of quarter turns (copied without filtering), or white at full opacity (blended by
    /// another blitter).
    static bool Draw(const Source& source, const FramePixels& frame, const Turn& turn);
    /// The same one channel at a time, as builds without SSE2 (the web, ARM) draw it.
    static bool DrawPortable(const Source& source, const FramePixels& frame, const Turn& turn);
};

}  // namespace eng
