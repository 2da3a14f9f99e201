/*
 * BeginFrame lets the host advance by real time and, while the game is covered, offers the press
 * and the back key to the host's close calls before clearing the input. Draw then paints from the
 * host's state, with the ad and the banner made of plain filled rectangles and text. Positions are
 * kept in reference pixels, which drawing multiplies by the scale and pointer tests use directly.
 * Attach and Detach register and remove the object in the world and the renderer as a pair.
 */
#include "host/desktop_host_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/overlay_text.h"

namespace {

constexpr float kRefWidth = eng::Renderer::kReferenceWidth;
constexpr float kRefHeight = eng::Renderer::kReferenceHeight;

eng::Rect Scaled(const eng::Rect& r, float s) {
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}
// The floor of 8 applies after rounding: 26 at scale 0.25 is 6.5, rounds to 7 and is raised to 8.
int Px(float referencePx, float s) {
    return std::max(8, static_cast<int>(std::lround(referencePx * s)));
}

constexpr eng::Color kBackdrop = eng::Color::FromBytes(14, 17, 24);
constexpr eng::Color kScreen = eng::Color::FromBytes(38, 52, 84);
constexpr eng::Color kBarBack = eng::Color::FromBytes(70, 76, 90);
constexpr eng::Color kBarFill = eng::Color::FromBytes(255, 196, 48);
constexpr eng::Color kButton = eng::Color::FromBytes(0, 0, 0, 170);
constexpr eng::Color kText = eng::Color::FromBytes(240, 242, 248);
constexpr eng::Color kDimText = eng::Color::FromBytes(170, 178, 196);

}  // namespace

void DesktopHostScreen::Attach() {
    // The flag keeps the two registrations in step, so each Attach that takes effect is matched by
    // one Detach.
    if (attached_) return;
    attached_ = true;
    eng::World::Get().AddSystem(this);
    eng::Renderer::AddLayer(this);
}

void DesktopHostScreen::Detach() {
    if (!attached_) return;
    attached_ = false;
    eng::World::Get().RemoveSystem(this);
    eng::Renderer::RemoveLayer(this);
}

void DesktopHostScreen::BeginFrame() {
    host_.Update(eng::Time::unscaledDeltaTime());
    // An uncovered game keeps its input: the return comes before anything is read or reset.
    if (!host_.coversGame()) return;
    const eng::Vec2 f = eng::Input::pointerFraction();
    const eng::Vec2 at{f.x * kRefWidth, f.y * kRefHeight};
    // Both presses have to be read before the Reset at the end of the method, which would clear
    // them.
    const bool down = eng::Input::GetMouseButtonDown(0);
    // The back key leaves every screen of the host too, as on a phone.
    const bool back = eng::Input::GetKeyDown(eng::KeyCode::Escape);
    if (host_.overlay().closable()) {
        if ((down && kCloseButton.Contains(at)) || back) host_.CloseAd();
    } else if (host_.slot().visible()) {
        if ((down && kCloseButton.Contains(at)) || back) host_.CloseSlot();
    } else if (host_.detailShown()) {
        if ((down && (kCloseButton.Contains(at) || kDetailButton.Contains(at))) || back)
            host_.CloseDetail();
    }
    // The covered game sees nothing of this frame's pointer and keys.
    eng::Input::Reset();
}

void DesktopHostScreen::Draw(eng::Renderer& renderer) {
    // Taken afresh on each draw, so a resized view needs no other handling; a width of 360 gives
    // 0.5 and halves every position and size.
    const float scale = renderer.viewWidth() / kRefWidth;
    // The banner gives way while the game is covered, so it never shows beside an ad.
    if (host_.bannerVisible() && !host_.coversGame()) DrawBanner(renderer, scale);
    if (host_.overlay().visible()) {
        DrawAd(renderer, scale);
    } else if (host_.slot().visible()) {
        DrawSlot(renderer, scale);
    } else if (host_.detailShown()) {
        DrawDetail(renderer, scale);
    }
}

void DesktopHostScreen::DrawAd(eng::Renderer& r, float s) const {
    const AdOverlay& ad = host_.overlay();
    const bool video = ad.kind() == AdOverlay::Kind::RewardedVideo;
    r.FillRect({0, 0, static_cast<float>(r.viewWidth()), static_cast<float>(r.viewHeight())},
               kBackdrop);
    eng::DrawOverlayText(r, ad.title(), Scaled({40, 200, 640, 80}, s), Px(52, s), kText);

    // The "video": a screen that brightens as it plays.
    eng::Color screen = kScreen;
    // Blue goes from about 0.33 to 0.58 as progress reaches 1, while red and green stay; min caps
    // the sum at full blue.
    screen.b = std::min(1.0f, screen.b + 0.25f * ad.progress());
    r.FillRect(Scaled({60, 330, 600, 420}, s), screen);
    // The text box has the height of the screen rectangle and is 20 narrower on each side, so the
    // wrapped line stays centred within it.
    eng::DrawOverlayText(r, video ? "Watch to the end to earn your reward" : "Thanks for playing",
                         Scaled({80, 330, 560, 420}, s), Px(34, s), kText,
                         eng::TextAnchor::MiddleCenter, true);

    const eng::Rect bar{60, 800, 600, 24};
    r.FillRect(Scaled(bar, s), kBarBack);
    // Painted over the full-length bar, so the order matters: at progress 0.5 it covers the left
    // 300 of 600 and the rest shows the back colour.
    r.FillRect(Scaled({bar.x, bar.y, bar.w * ad.progress(), bar.h}, s), kBarFill);
    const std::string left = std::to_string(ad.secondsLeft());
    eng::DrawOverlayText(r, video ? "Reward in " + left + " s" : "Closes in " + left + " s",
                         Scaled({60, 840, 600, 60}, s), Px(36, s), kDimText);

    if (ad.closable()) {
        // Drawn from the same rectangle that BeginFrame tests, so what is seen is exactly what can
        // be pressed.
        r.FillRect(Scaled(kCloseButton, s), kButton);
        eng::DrawOverlayText(r, "×", Scaled(kCloseButton, s), Px(56, s), kText);
        eng::DrawOverlayText(r, "Closing now gives no reward", Scaled({60, 1100, 600, 50}, s),
                             Px(26, s), kDimText);
    }
}

void DesktopHostScreen::DrawBanner(eng::Renderer& r, float s) const {
    // An alpha of 235 out of 255 lets a little of the game through the strip.
    r.FillRect(Scaled(kBanner, s), eng::Color::FromBytes(28, 30, 36, 235));
    r.FillRect(Scaled({kBanner.x, kBanner.y, kBanner.w, 2}, s), kBarFill);
    eng::DrawOverlayText(r, "Ad · banner", Scaled(kBanner, s), Px(30, s), kDimText);
}
