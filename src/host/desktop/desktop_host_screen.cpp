/*
 * Each frame runs in two steps. BeginFrame advances the host by real time and, while something of
 * the host's covers the game, turns a press or the back key into the matching close call and then
 * clears the input. Draw paints what the host now reports, either the banner or a covering screen.
 * Layout is written in reference pixels and multiplied by one scale taken from the view's width.
 * Nothing happens until Attach registers the object with both the world and the renderer, and
 * Detach must undo both before it dies, which the destructor ensures.
 */
#include "host/desktop/desktop_host_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/overlay_picture.h"
#include "engine/ui/overlay_text.h"

namespace {

constexpr float kRefWidth = eng::Renderer::kReferenceWidth;
constexpr float kRefHeight = eng::Renderer::kReferenceHeight;

eng::Rect Scaled(const eng::Rect& r, float s) {
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}
// Rounds to whole pixels but never goes below 8, so small views keep legible text: 28 at scale
// 0.25 gives 7 and becomes 8.
int Px(float referencePx, float s) {
    return std::max(8, static_cast<int>(std::lround(referencePx * s)));
}

constexpr eng::Color kBackdrop = eng::Color::FromBytes(16, 20, 44);
constexpr eng::Color kScreen = eng::Color::FromBytes(38, 52, 104);
constexpr eng::Color kGold = eng::Color::FromBytes(255, 196, 48);
constexpr eng::Color kInk = eng::Color::FromBytes(43, 51, 82);
constexpr eng::Color kSoftInk = eng::Color::FromBytes(112, 122, 156);
constexpr eng::Color kText = eng::Color::FromBytes(244, 246, 252);
constexpr eng::Color kDimText = eng::Color::FromBytes(182, 190, 214);

/// The yellow "AD" tag of the host's screens, at box (reference pixels), its text at textPx.
void AdTag(eng::Renderer& r, const eng::Rect& box, int textPx, float s) {
    // The last argument follows the box height, so tags of different sizes keep their look: 56 /
    // 104 is about 0.54 of s for the ad's tag, 48 / 104 about 0.46 for the banner's.
    eng::DrawOverlaySprite(r, "UI/btn_yellow", Scaled(box, s), s * box.h / 104);
    eng::DrawOverlayText(r, "AD", Scaled({box.x, box.y - box.h * 0.06f, box.w, box.h}, s),
                         Px(textPx, s), kInk, eng::TextAnchor::MiddleCenter, false,
                         eng::FontStyle::Black);
}

}  // namespace

void DesktopHostScreen::Attach() {
    // Makes a repeated call harmless: without the flag a second Attach would register this object
    // twice.
    if (attached_) return;
    attached_ = true;
    eng::World::Get().AddSystem(this);
    eng::Renderer::AddLayer(this);
}

void DesktopHostScreen::Detach() {
    // The destructor calls this too, so after an explicit Detach the second call has to do
    // nothing.
    if (!attached_) return;
    attached_ = false;
    eng::World::Get().RemoveSystem(this);
    eng::Renderer::RemoveLayer(this);
}

void DesktopHostScreen::BeginFrame() {
    // Runs before the coversGame test, and on uncovered frames too, so the host's clocks go on and
    // the test sees the state after this step.
    host_.Update(eng::Time::unscaledDeltaTime());
    if (!host_.coversGame()) return;
    const eng::Vec2 f = eng::Input::pointerFraction();
    // Brings the pointer into the units of the button rectangles: a fraction of (0.9, 0.05)
    // becomes (648, 64), inside kCloseButton, which spans 612 to 692 across and 36 to 116 down.
    const eng::Vec2 at{f.x * kRefWidth, f.y * kRefHeight};
    const bool down = eng::Input::GetMouseButtonDown(0);
    // The back key leaves every screen of the host too, as on a phone.
    const bool back = eng::Input::GetKeyDown(eng::KeyCode::Escape);
    // One else-if chain, so a single press makes at most one close call: with a closable ad above
    // the slot screen, back closes the ad and the slot needs another press.
    if (host_.overlay().closable()) {
        if ((down && kCloseButton.Contains(at)) || back) host_.CloseAd();
    } else if (host_.slot().visible()) {
        if ((down && kCloseButton.Contains(at)) || back) host_.CloseSlot();
    } else if (host_.detailShown()) {
        if ((down && (kCloseButton.Contains(at) || kDetailButton.Contains(at))) || back)
            host_.CloseDetail();
    } else if (host_.cashOutShown()) {
        // The cash-out screen shares kDetailButton with the detail page, so moving that rectangle
        // moves the hit area of both.
        if ((down && (kCloseButton.Contains(at) || kDetailButton.Contains(at))) || back)
            host_.CloseCashOut();
    }
    // The covered game sees nothing of this frame's pointer and keys.
    eng::Input::Reset();
}

void DesktopHostScreen::Draw(eng::Renderer& renderer) {
    // The width alone sets the scale for both axes: a view 1080 wide gives 1.5, and kCloseButton
    // is drawn at (918, 54) with sides of 120.
    const float scale = renderer.viewWidth() / kRefWidth;
    if (host_.bannerVisible() && !host_.coversGame()) DrawBanner(renderer, scale);
    if (host_.overlay().visible()) {
        DrawAd(renderer, scale);
    } else if (host_.slot().visible()) {
        DrawSlot(renderer, scale);
    } else if (host_.detailShown()) {
        DrawDetail(renderer, scale);
    } else if (host_.cashOutShown()) {
        DrawCashOut(renderer, scale);
    }
}

void DesktopHostScreen::DrawCloseButton(eng::Renderer& r, float s) {
    const eng::Rect b = kCloseButton;
    // The grey picture is 8 wider on each side than kCloseButton, 96 against 80, but presses are
    // still tested against the 80 alone.
    eng::DrawOverlaySprite(r, "UI/btn_grey", Scaled({b.x - 8, b.y, b.w + 16, b.h}, s), s * 0.6f);
    // Both sides use b.w - 28, which is 52, to keep the icon square; it sits 10 from the top and
    // 18 from the bottom.
    eng::DrawOverlaySprite(r, "UI/icon_close", Scaled({b.x + 14, b.y + 10, b.w - 28, b.w - 28}, s),
                           s);
}

void DesktopHostScreen::DrawAd(eng::Renderer& r, float s) const {
    const AdOverlay& ad = host_.overlay();
    const bool video = ad.kind() == AdOverlay::Kind::RewardedVideo;
    // Takes the view's own size instead of scaled reference pixels, so the whole view is covered
    // whatever its proportions. It must come first, since everything after it is painted on top.
    r.FillRect({0, 0, static_cast<float>(r.viewWidth()), static_cast<float>(r.viewHeight())},
               kBackdrop);
    eng::DrawOverlaySprite(r, "UI/glow", Scaled({0, 340, 720, 720}, s), s,
                           eng::Color{1, 1, 1, 0.35f});
    AdTag(r, {40, 56, 100, 56}, 28, s);
    eng::DrawOverlayText(r, "Sponsored", Scaled({160, 56, 420, 56}, s), Px(28, s), kDimText,
                         eng::TextAnchor::MiddleLeft, false, eng::FontStyle::Bold);
    if (ad.closable()) DrawCloseButton(r, s);

    eng::DrawOverlaySprite(r, "UI/panel", Scaled({48, 180, 624, 860}, s), s);
    eng::DrawOverlayText(r, ad.title(), Scaled({80, 216, 560, 72}, s), Px(44, s), kInk,
                         eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    // The "video": a dark screen that brightens as it plays, a play mark and a line.
    eng::Color screen = kScreen;
    // Only blue rises with progress, from about 0.41 to 0.61 at the end; min keeps it within the
    // colour range.
    screen.b = std::min(1.0f, screen.b + 0.2f * ad.progress());
    eng::DrawOverlaySprite(r, "UI/panel_inner", Scaled({88, 304, 544, 352}, s), s, screen);
    eng::DrawOverlaySprite(r, "UI/icon_play", Scaled({300, 356, 120, 120}, s), s,
                           eng::Color{1, 1, 1, 0.9f});
    eng::DrawOverlayText(r, video ? "Watch to the end to earn your reward" : "Thanks for playing",
                         Scaled({112, 500, 496, 120}, s), Px(32, s), kText,
                         eng::TextAnchor::MiddleCenter, true, eng::FontStyle::Bold);

    // The countdown: a ring that fills as the ad plays, the seconds inside it.
    const eng::Vec2 centre{360 * s, 800 * s};
    eng::RingStyle ring;
    ring.segments = 40;
    ring.thickness = 18 * s;
    ring.filled = kGold;
    ring.empty = eng::Color{kInk.r, kInk.g, kInk.b, 0.14f};
    eng::DrawOverlayRing(r, centre, 92 * s, ad.progress(), ring);
    const std::string left = std::to_string(ad.secondsLeft());
    // This box is centred on (360, 795), 5 above the ring's centre, to place the digits inside the
    // ring.
    eng::DrawOverlayText(r, left, Scaled({260, 740, 200, 110}, s), Px(88, s), kInk,
                         eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    eng::DrawOverlayText(r, video ? "Reward in " + left + " s" : "Closes in " + left + " s",
                         Scaled({80, 920, 560, 56}, s), Px(32, s), kSoftInk,
                         eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Bold);
    // Stands below the panel, which ends at 180 + 860 = 1040, hence the dim light text meant for
    // the dark backdrop.
    if (ad.closable()) {
        eng::DrawOverlayText(r, "Closing now gives no reward", Scaled({60, 1070, 600, 50}, s),
                             Px(28, s), kDimText);
    }
}

void DesktopHostScreen::DrawBanner(eng::Renderer& r, float s) const {
    // Insets kBanner to {16, 1190, 688, 80}; the tag and text below are placed relative to this
    // strip, so they follow if kBanner moves.
    const eng::Rect strip{kBanner.x + 16, kBanner.y + 10, kBanner.w - 32, kBanner.h - 20};
    eng::DrawOverlaySprite(r, "UI/toast", Scaled(strip, s), s * 0.5f);
    AdTag(r, {strip.x + 16, strip.y + 16, 76, 48}, 24, s);
    // The text starts 20 past the tag (16 + 76 + 20 = 112), and the width less 128 leaves 16 free
    // at the right end.
    eng::DrawOverlayText(r, "Sponsored banner",
                         Scaled({strip.x + 112, strip.y, strip.w - 128, strip.h}, s), Px(28, s),
                         kText, eng::TextAnchor::MiddleLeft, false, eng::FontStyle::Bold);
}
