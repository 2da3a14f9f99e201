/*
 * Paints the parts of the frame that the view leaves free. Draw works out the two bars, has Build
 * remake their pictures when the layout or the backdrop differs from what they were made for, and
 * copies them to the frame. Where a bar has no kept picture, Draw fills it black and stretches the
 * backdrop over it directly. Both ways go through Stretch, so they show the same part of the
 * backdrop.
 */
#include "engine/render/letterbox_bars.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {
namespace {

SDL_Rect ToSdl(const PixelArea& a) {
    return {a.x, a.y, a.w, a.h};
}

bool Empty(const PixelArea& a) {
    return a.w <= 0 || a.h <= 0;
}

bool Same(const PixelArea& a, const PixelArea& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void LetterboxBars::SetBackdrop(std::shared_ptr<Texture> backdrop) {
    // Setting the same picture again must not cost a rebuild.
    if (backdrop == backdrop_) return;
    backdrop_ = std::move(backdrop);
    built_ = false;
}

// SDL destroys a renderer's textures along with it, so this has to run while the renderer still
// exists. Cleared pointers make a second call harmless.
void LetterboxBars::Forget() {
    for (SDL_Texture*& t : kept_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    built_ = false;
}

void LetterboxBars::Bars(const Layout& layout, PixelArea out[2]) {
    const PixelArea& f = layout.frame;
    const PixelArea& v = layout.view;
    // A 1001x800 frame with a 450x800 view at x 275 gets bars 275 wide at x 0 and 276 wide at x
    // 725: the second one takes the odd pixel. When the view fills the frame, both bars come out
    // with no height.
    if (v.x > 0) {
        out[0] = {0, 0, v.x, f.h};
        out[1] = {v.x + v.w, 0, f.w - v.x - v.w, f.h};
    } else {
        out[0] = {0, 0, f.w, v.y};
        out[1] = {0, v.y + v.h, f.w, f.h - v.y - v.h};
    }
}

void LetterboxBars::Stretch(SDL_Renderer* renderer, SDL_Texture* picture, const Layout& layout,
                            const PixelArea& bar, const PixelArea& at) const {
    // The picture covers the frame, centred; only the bars' share of it is drawn (the view
    // paints over the rest).
    const float tw = static_cast<float>(backdrop_->width());
    const float th = static_cast<float>(backdrop_->height());
    const PixelArea& f = layout.frame;
    // The larger ratio covers the frame both ways. A 500x500 picture in a 1000x800 frame gives k =
    // 2 and oy = -100, so a left bar 275 wide reads from (0, 50) a part 138 wide and 400 high.
    const float k = std::max(f.w / tw, f.h / th);
    const float ox = (f.w - tw * k) / 2, oy = (f.h - th * k) / 2;
    const SDL_Rect src{static_cast<int>(std::floor((bar.x - ox) / k)),
                       static_cast<int>(std::floor((bar.y - oy) / k)),
                       std::max(1, static_cast<int>(std::ceil(bar.w / k))),
                       std::max(1, static_cast<int>(std::ceil(bar.h / k)))};
    const SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y),
                        static_cast<float>(at.w), static_cast<float>(at.h)};
    // These settings stay on a texture between draws; a tint or opacity left by another draw would
    // show in the bars.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderCopyF(renderer, picture, &src, &dst);
}

bool LetterboxBars::Build(SDL_Renderer* renderer, SDL_Texture* picture, const Layout& layout) {
    Forget();
    // With no drawing into textures, kept_ stays null and Draw stretches the backdrop each frame.
    if (!SDL_RenderTargetSupported(renderer)) return false;
    PixelArea bars[2];
    Bars(layout, bars);
    bool made = true;
    for (int i = 0; i < 2 && made; ++i) {
        if (Empty(bars[i])) continue;
        kept_[i] =
            SDL_CreateTexture(renderer, format_, SDL_TEXTUREACCESS_TARGET, bars[i].w, bars[i].h);
        made = kept_[i] && SDL_SetRenderTarget(renderer, kept_[i]) == 0;
        if (!made) break;
        // Black goes underneath first, so that transparent parts of the backdrop look as they do
        // when Draw stretches it directly.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        Stretch(renderer, picture, layout, bars[i], {0, 0, bars[i].w, bars[i].h});
        SDL_SetTextureBlendMode(kept_[i], SDL_BLENDMODE_NONE);
    }
    // Back to the frame, whose viewport and clip SDL restores.
    if (SDL_GetRenderTarget(renderer)) SDL_SetRenderTarget(renderer, nullptr);
    if (!made) {
        Log::Warning(std::string("the letterbox bars are stretched every frame (") +
                     SDL_GetError() + ")");
        Forget();
    }
    return made;
}

int LetterboxBars::Draw(SDL_Renderer* renderer, const Layout& layout) {
    PixelArea bars[2];
    Bars(layout, bars);
    SDL_Texture* picture = backdrop_ ? backdrop_->Prepare(renderer) : nullptr;
    const bool shown = picture && backdrop_->width() > 0 && backdrop_->height() > 0;
    // A picture on a shared page is followed by the page's serial instead of its own.
    const uint64_t serial = !shown              ? 0
                            : backdrop_->page() ? backdrop_->page()->serial()
                                                : backdrop_->serial();
    if (shown && (!built_ || !Same(keptFor_.frame, layout.frame) ||
                  !Same(keptFor_.view, layout.view) || keptSerial_ != serial)) {
        Build(renderer, picture, layout);
        keptFor_ = layout;
        keptSerial_ = serial;
        // Set even when Build failed, so that a failure is not retried every frame, but only after
        // a new layout, serial or backdrop, or a Forget.
        built_ = true;
    }
    int calls = 0;
    for (int i = 0; i < 2; ++i) {
        if (Empty(bars[i])) continue;
        const SDL_Rect at = ToSdl(bars[i]);
        ++calls;
        if (shown && kept_[i]) {
            // The frame's own format and no blending: rows copied as they are.
            SDL_RenderCopy(renderer, kept_[i], nullptr, &at);
            continue;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &at);
        if (shown) {
            Stretch(renderer, picture, layout, bars[i], bars[i]);
            ++calls;
        }
    }
    return calls;
}

}  // namespace eng
