// The desktop host's screens of the cash-reward programme: the slot machine (a cabinet from the
// art generator, three reels of symbols scrolling in its window, the result and its bonus), the
// programme's page (the balance and today's budget) and the cash-out screen (the balance
// against the amount from which it pays out).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/overlay_picture.h"
#include "engine/ui/overlay_text.h"
#include "host/desktop/desktop_host_screen.h"

namespace {

eng::Rect Scaled(const eng::Rect& r, float s) {
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}
// Font sizes are rounded and never drop below 8, so in a tiny window 28 * 0.25 = 7 is drawn at 8
// and may outgrow its scaled box.
int Px(float referencePx, float s) {
    return std::max(8, static_cast<int>(std::lround(referencePx * s)));
}

constexpr eng::Color kDim = eng::Color::FromBytes(14, 12, 38, 250);
constexpr eng::Color kGold = eng::Color::FromBytes(255, 204, 64);
constexpr eng::Color kText = eng::Color::FromBytes(244, 246, 252);
constexpr eng::Color kSoft = eng::Color::FromBytes(190, 196, 222);

/// Draws a generated picture over a reference rectangle; nothing when it is missing.
void Picture(eng::Renderer& r, const char* path, const eng::Rect& ref, float s,
             eng::Color tint = eng::Color::White()) {
    const auto texture = eng::Resources::LoadTexture(path);
    if (!texture) return;
    // The source is the whole texture in its own pixels, so art of any resolution is stretched to
    // the reference rectangle.
    r.DrawTexture(
        *texture,
        {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        Scaled(ref, s), 0, tint);
}

}  // namespace

// Only reads the slot's state; DesktopHost::Update moves the reels and pays the bonus. Later calls
// paint over earlier ones, so the order here is backdrop, glow, cabinet, reels, line, text.
void DesktopHostScreen::DrawSlot(eng::Renderer& r, float s) const {
    const SlotOverlay& slot = host_.slot();
    r.FillRect({0, 0, static_cast<float>(r.viewWidth()), static_cast<float>(r.viewHeight())}, kDim);
    Picture(r, "UI/glow", {-40, 160, 800, 800}, s, eng::Color{1, 1, 1, 0.55f});
    // The cabinet is 600 x 640; its reel window lies at (63, 205), 413 x 215 (the art's layout).
    const eng::Rect cab{60, 250, 600, 640};
    Picture(r, "UI/slot_cabinet", cab, s);
    const float wx = cab.x + 63, wy = cab.y + 205, ww = 413, wh = 215, cell = 150;
    for (int i = 0; i < 3; ++i) {
        // Each reel gets a third of the window, 413 / 3 = 137.7, less 4 on either side: the first
        // pane starts at x = 127 and is 129.7 wide.
        const eng::Rect pane{wx + i * ww / 3 + 4, wy, ww / 3 - 8, wh};
        const eng::Rect clip = Scaled(pane, s);
        // Symbols are drawn taller than the space left for them at the window's edges, so the
        // clip, given in view pixels, keeps them off the cabinet.
        r.SetClip(&clip);
        const float pos = slot.position(i);
        // The position counts symbols. At 7.25 the base is 7 and the fraction 0.25, so symbol 7
        // sits 37.5 above the middle and symbol 8 sits 112.5 below it. Floor keeps the fraction
        // between 0 and 1 for negative positions too.
        const int base = static_cast<int>(std::floor(pos));
        const float frac = pos - base;
        // The symbol at `pos` sits in the middle; its neighbours peek in above and below.
        for (int k = -1; k <= 2; ++k) {
            // The remainder of a negative number is negative in C++, so the count is added and the
            // remainder taken again: index -1 becomes the last symbol instead of reading before
            // the array.
            const int index = ((base + k) % SlotOverlay::kSymbolCount + SlotOverlay::kSymbolCount) %
                              SlotOverlay::kSymbolCount;
            // A symbol shows while its centre is within 107.5 + 56 = 163.5 of the middle. With a
            // step of 150, the one at k = -1 matters only just after a symbol is centred and the
            // one at k = 2 only just before the next is, so these four are enough.
            const float cy = pane.y + pane.h / 2 + (k - frac) * cell;
            Picture(r, SlotOverlay::kPictures[index], {pane.x + pane.w / 2 - 56, cy - 56, 112, 112},
                    s);
        }
        // The clip has to be lifted here, or the line and the texts below would be cut to the last
        // pane.
        r.SetClip(nullptr);
    }
    r.FillRect(Scaled({wx, wy + wh / 2 - 2, ww, 4}, s), eng::Color::FromBytes(226, 34, 64, 150));
    eng::DrawOverlayText(r, "LUCKY SLOTS", Scaled({40, 120, 640, 90}, s), Px(64, s), kGold,
                         eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    // The close button is drawn only in this branch, so a spinning reel shows no way out until the
    // result is there.
    if (slot.stopped()) {
        eng::DrawOverlayText(r, slot.resultText(), Scaled({40, 910, 640, 100}, s), Px(76, s), kGold,
                             eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
        if (const int bonus = slot.bonusCents(); bonus > 0) {
            eng::DrawOverlayText(r, "+$" + CashProgramme::Dollars(bonus) + " added to your reward",
                                 Scaled({40, 1005, 640, 50}, s), Px(34, s), kText);
        }
        eng::DrawOverlayText(r, "Back to the game in " + std::to_string(slot.secondsLeft()) + " s",
                             Scaled({40, 1070, 640, 60}, s), Px(32, s), kSoft);
        DrawCloseButton(r, s);
    } else {
        eng::DrawOverlayText(r, "Good luck!", Scaled({40, 950, 640, 80}, s), Px(44, s), kText,
                             eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    }
}

void DesktopHostScreen::DrawDetail(eng::Renderer& r, float s) const {
    r.FillRect({0, 0, static_cast<float>(r.viewWidth()), static_cast<float>(r.viewHeight())}, kDim);
    Picture(r, "UI/glow", {60, 140, 600, 600}, s, eng::Color{1, 1, 1, 0.6f});
    Picture(r, "UI/cash_stack", {210, 290, 300, 300}, s);
    eng::DrawOverlayText(r, "LUCKY DAY", Scaled({40, 160, 640, 100}, s), Px(76, s), kGold,
                         eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    // spentTodayCents() may start a new day and so is not const. This method is const, but host_
    // refers to a host that can still be changed.
    DesktopHost& host = host_;
    eng::DrawOverlayText(r, "Your balance", Scaled({40, 620, 640, 50}, s), Px(32, s), kSoft);
    eng::DrawOverlayText(r, std::string("$").append(host.CashText()), Scaled({40, 670, 640, 90}, s),
                         Px(76, s), kText, eng::TextAnchor::MiddleCenter, false,
                         eng::FontStyle::Black);
    const int budget = host.settings().dailyCashBudgetCents;
    // The day's sum is kept across runs while the budget comes from the settings, so a budget
    // lowered to 1.00 after 1.50 was paid shows 1.00 of 1.00.
    const int spent = std::min(budget, host.programme().spentTodayCents());
    eng::DrawOverlayText(r,
                         "Today: $" + CashProgramme::Dollars(spent) + " of $" +
                             CashProgramme::Dollars(budget) + " paid out",
                         Scaled({40, 790, 640, 50}, s), Px(32, s), kSoft);
    eng::DrawOverlayText(r,
                         "Every cleared level pays a reward. Every third level spins the lucky "
                         "slots. The budget refills each day.",
                         Scaled({80, 850, 560, 120}, s), Px(28, s), kSoft,
                         eng::TextAnchor::MiddleCenter, true);
    eng::DrawOverlaySprite(r, "UI/btn_green", Scaled(kDetailButton, s), s);
    // The label's box is the button's moved up by 6, so the text sits a little above the sprite's
    // centre.
    eng::DrawOverlayText(
        r, "GOT IT",
        Scaled({kDetailButton.x, kDetailButton.y - 6, kDetailButton.w, kDetailButton.h}, s),
        Px(44, s), kText, eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    DrawCloseButton(r, s);
}

void DesktopHostScreen::DrawCashOut(eng::Renderer& r, float s) const {
    r.FillRect({0, 0, static_cast<float>(r.viewWidth()), static_cast<float>(r.viewHeight())}, kDim);
    Picture(r, "UI/glow", {60, 140, 600, 600}, s, eng::Color{1, 1, 1, 0.6f});
    Picture(r, "UI/cash_stack", {235, 300, 250, 250}, s);
    eng::DrawOverlayText(r, "CASH OUT", Scaled({40, 160, 640, 100}, s), Px(76, s), kGold,
                         eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    eng::DrawOverlayText(r, "Your balance", Scaled({40, 590, 640, 50}, s), Px(32, s), kSoft);
    eng::DrawOverlayText(r, std::string("$").append(host_.CashText()),
                         Scaled({40, 640, 640, 90}, s), Px(76, s), kText,
                         eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    // At least one cent, so the division below never has a zero divisor and an empty balance does
    // not count as having reached the goal.
    const int64_t threshold = std::max(1, host_.settings().cashOutThresholdCents);
    const auto balance = host_.CashCents();
    // The bar toward the amount from which cash-out opens.
    const eng::Rect track{110, 760, 500, 28};
    r.FillRect(Scaled(track, s), eng::Color::FromBytes(255, 255, 255, 40));
    // A balance of 250 against 1000 gives 0.25, a bar 125 wide on the track of 500. A balance
    // above the goal stops at the full width, and a cash setting that is no dollar amount leaves
    // the bar empty.
    const float done =
        balance
            ? std::clamp(static_cast<float>(*balance) / static_cast<float>(threshold), 0.0f, 1.0f)
            : 0.0f;
    if (done > 0) r.FillRect(Scaled({track.x, track.y, track.w * done, track.h}, s), kGold);
    const std::string goal = std::string("$").append(CashProgramme::Dollars(threshold));
    // Compared in whole cents, not through the bar's float: 99999999 and 100000000 are the same
    // number as floats, so the bar can look full one cent before the text changes.
    const bool reached = balance && *balance >= threshold;
    eng::DrawOverlayText(
        r,
        reached ? "You have reached " + goal + ". Cash-out is not offered in the desktop edition."
                : "Cash-out opens at " + goal + ". Keep clearing levels to get there.",
        Scaled({80, 820, 560, 120}, s), Px(30, s), kSoft, eng::TextAnchor::MiddleCenter, true);
    // Uses the same rectangle as the programme page's button, so moving kDetailButton moves both.
    eng::DrawOverlaySprite(r, "UI/btn_grey", Scaled(kDetailButton, s), s);
    eng::DrawOverlayText(
        r, "NOT YET",
        Scaled({kDetailButton.x, kDetailButton.y - 6, kDetailButton.w, kDetailButton.h}, s),
        Px(44, s), kText, eng::TextAnchor::MiddleCenter, false, eng::FontStyle::Black);
    DrawCloseButton(r, s);
}
