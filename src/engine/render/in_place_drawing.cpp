/*
 * Writes certain draws straight into the pixels of the frame, or declines them so that the caller
 * can hand them to SDL. Turn and Fill first rule out what they do not handle, then go through
 * Open, which finds the surface behind the renderer, puts the clip into frame coordinates and
 * flushes SDL's queue. Nothing is kept between calls.
 */
#include "engine/render/in_place_drawing.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/blend_fill.h"
#include "engine/render/rotated_blend.h"

namespace eng {

bool InPlaceDrawing::Turns(float angle, int flip, uint8_t alpha) {
    // 45 degrees give 0.5, which differs from its whole part 0, so it counts as turned; 180 give 2
    // and do not.
    const double quarters = static_cast<double>(angle) / 90;
    return flip == 0 && static_cast<int>(quarters) != quarters && alpha != 255;
}

bool InPlaceDrawing::Open(const Target& target, FramePixels& frame, PixelArea& clip) {
    // While a texture is the render target, draws belong in it and not in the frame.
    if (SDL_GetRenderTarget(target.renderer) != nullptr) return false;
    SDL_Surface* surface =
        target.offscreen ? target.offscreen : SDL_GetWindowSurface(target.window);
    // The view was worked out for target.frame, so a surface of another size would put it in the
    // wrong place. The pixels are handled as 32-bit values, hence the two formats.
    if (!surface || surface->w != target.frame.w || surface->h != target.frame.h ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         surface->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    frame = {static_cast<uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h,
             surface->format->format == SDL_PIXELFORMAT_ARGB8888};
    // The view, and within it the clip, as SDL limits its own drawing.
    const PixelArea& view = target.view;
    clip = view;
    if (const PixelArea* cut = target.clip) {
        // The clip is relative to the view. With a view at x 100, 200 wide, and a clip at x -10,
        // 50 wide, x0 is 100 and x1 is 140: 40 pixels remain. A clip outside the view gives a
        // negative width, which becomes 0.
        const int x0 = std::max(view.x, view.x + cut->x), y0 = std::max(view.y, view.y + cut->y);
        const int x1 = std::min(view.x + view.w, view.x + cut->x + cut->w),
                  y1 = std::min(view.y + view.h, view.y + cut->y + cut->h);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // SDL may still hold earlier draws in its batch; run later, they would land on top of the
    // pixels written here.
    SDL_RenderFlush(target.renderer);
    return true;
}

bool InPlaceDrawing::Turn(const Target& target, SDL_Texture* texture, const SDL_Rect& s,
                          const SDL_FRect& d, float angle, const SDL_FPoint& center,
                          const SDL_Color& c) {
    // SDL turns such a picture's pixels as they are; a part of one, or one drawn at another
    // size, it first copies or stretches.
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING || s.x != 0 ||
        s.y != 0 || s.w != w || s.h != h || static_cast<int>(d.w) != w ||
        static_cast<int>(d.h) != h || SDL_GetTextureScaleMode(texture, &mode) != 0)
        return false;
    FramePixels frame;
    PixelArea clip;
    if (!Open(target, frame, clip)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const RotatedBlend::Source source{static_cast<const uint32_t*>(pixels), pitch, w, h,
                                      mode != SDL_ScaleModeNearest};
    // SDL places the picture at its corner cut to whole pixels (towards zero).
    const RotatedBlend::Turn turn{static_cast<int>(d.x) + target.view.x,
                                  static_cast<int>(d.y) + target.view.y,
                                  angle,
                                  center.x,
                                  center.y,
                                  c.r,
                                  c.g,
                                  c.b,
                                  c.a,
                                  clip};
    // The result is held so that the texture is unlocked whether or not anything was drawn.
    const bool drawn = RotatedBlend::Draw(source, frame, turn);
    SDL_UnlockTexture(texture);
    return drawn;
}

bool InPlaceDrawing::Fill(const Target& target, const SDL_FRect& d, const SDL_Color& c) {
    FramePixels frame;
    PixelArea clip;
    // Full opacity is turned away before Open, so it costs no flush here.
    if (c.a == 255 || !Open(target, frame, clip)) return false;
    // SDL's rectangle: the corner cut to whole pixels, at least one pixel each way.
    const PixelArea area{static_cast<int>(d.x) + target.view.x,
                         static_cast<int>(d.y) + target.view.y, std::max(static_cast<int>(d.w), 1),
                         std::max(static_cast<int>(d.h), 1)};
    BlendFill::Fill(frame, area, clip, c.r, c.g, c.b, c.a);
    return true;
}

}  // namespace eng
