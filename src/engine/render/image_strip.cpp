/*
 * Decodes the inputs in one pass, adding up the strip's size on the way, then paints them in a
 * second pass onto a dark surface and saves that as a PNG. Both passes work out a frame's scaled
 * size by the same expression, so the sum matches what is painted; change one and the other must
 * follow.
 */
#include "engine/render/image_strip.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/png_file.h"

namespace eng {

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

bool JoinImageStrip(const std::vector<std::string>& inputs, const std::string& output, float scale,
                    int gap) {
    // Written as a negation so that a NaN scale is refused too.
    if (inputs.empty() || !(scale > 0)) {
        Log::Error("image strip " + output + ": nothing to join");
        return false;
    }
    std::vector<Surface> frames;
    int width = 0, height = 0;
    for (const std::string& path : inputs) {
        Surface loaded(IMG_Load(path.c_str()));
        Surface frame(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                             : nullptr);
        if (!frame) {
            Log::Error("image strip " + output + ": cannot read " + path + ": " + SDL_GetError());
            return false;
        }
        // Sizes are cut towards zero but stay at least 1: 101 pixels at 0.5 take 50. Three such
        // frames with a gap of 4 make 50 + 54 + 54 = 158.
        width += std::max(1, static_cast<int>(frame->w * scale)) + (frames.empty() ? 0 : gap);
        height = std::max(height, std::max(1, static_cast<int>(frame->h * scale)));
        frames.push_back(std::move(frame));
    }
    Surface strip(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!strip) return false;
    SDL_FillRect(strip.get(), nullptr, SDL_MapRGB(strip->format, 24, 24, 32));
    int x = 0;
    for (const Surface& frame : frames) {
        SDL_Rect to{x, 0, std::max(1, static_cast<int>(frame->w * scale)),
                    std::max(1, static_cast<int>(frame->h * scale))};
        // The frame's pixels replace the ground, alpha included; blended, its transparent parts
        // would turn dark grey.
        SDL_SetSurfaceBlendMode(frame.get(), SDL_BLENDMODE_NONE);
        const int drawn = scale == 1.0f
                              ? SDL_BlitSurface(frame.get(), nullptr, strip.get(), &to)
                              : SDL_SoftStretchLinear(frame.get(), nullptr, strip.get(), &to);
        if (drawn != 0) {
            Log::Error("image strip " + output + ": " + SDL_GetError());
            return false;
        }
        x += to.w + gap;
    }
    if (!SavePngFile(strip.get(), output)) {
        Log::Error("image strip " + output + " could not be written: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
