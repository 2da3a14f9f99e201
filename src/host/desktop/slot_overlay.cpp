/*
 * Open settles all three results at once; after that Update only advances a clock, and reel
 * positions, result text and bonus are worked out from it. The bonus has its own flag, so it can
 * still be taken after the screen closes, but only until the next Open starts a new spin.
 */
#include "host/desktop/slot_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

bool SlotOverlay::Open() {
    if (visible_) return false;
    visible_ = true;
    bonusDue_ = true;
    elapsed_ = 0;
    const auto symbol = [this] {
        return static_cast<Symbol>(eng::DrawInclusive(random_, 0, kSymbolCount - 1));
    };
    result_[0] = symbol();
    // The later reels follow the first now and then, so wins come up.
    for (int i = 1; i < 3; ++i) {
        // In 30 of 100 draws the reel copies its neighbour; a fresh symbol may match as well.
        result_[i] = eng::DrawInclusive(random_, 0, 99) < 30 ? result_[i - 1] : symbol();
    }
    return true;
}

SlotOverlay::Sounds SlotOverlay::Update(float dt) {
    Sounds sounds;
    if (!visible_) return sounds;
    const float before = elapsed_;
    const float symbolBefore = std::floor(position(2));
    elapsed_ += std::max(dt, 0.0f);
    // Counts each stop time crossed in this step, so a long step from 1.0 to 2.0 reports two
    // stops, 1.2 and 1.7.
    for (float stop : kStops) sounds.stops += before < stop && elapsed_ >= stop ? 1 : 0;
    sounds.tick = before < kStops.back() && std::floor(position(2)) != symbolBefore;
    if (elapsed_ >= kStops.back() + kResultSeconds) visible_ = false;
    return sounds;
}

void SlotOverlay::Close() {
    if (stopped()) visible_ = false;
}

float SlotOverlay::position(int reel) const {
    // At opening the last reel is 2.2 * 14 = 30.8 symbols past its result.
    const float left = kStops[reel] - elapsed_;
    // Counts down to the result, so the reel lands on it without a jump.
    return static_cast<float>(result_[reel]) + std::max(left, 0.0f) * kSpeed;
}

const char* SlotOverlay::resultText() const {
    if (!stopped()) return "";
    const bool first = result_[0] == result_[1], last = result_[1] == result_[2];
    if (first && last) return result_[0] == Seven ? "JACKPOT!" : "BIG WIN!";
    if (first || last || result_[0] == result_[2]) return "WIN!";
    return "SO CLOSE!";
}

int SlotOverlay::secondsLeft() const {
    const float left = kStops.back() + kResultSeconds - elapsed_;
    return std::max(0, static_cast<int>(std::ceil(left)));
}

int SlotOverlay::bonusCents() const {
    if (elapsed_ < kStops.back()) return 0;
    const bool first = result_[0] == result_[1], last = result_[1] == result_[2];
    if (first && last) return result_[0] == Seven ? 100 : 25;
    return first || last || result_[0] == result_[2] ? 10 : 0;
}

int SlotOverlay::TakeBonus() {
    // Tests the clock, not stopped(), which turns false once the screen closes.
    if (!bonusDue_ || elapsed_ < kStops.back()) return 0;
    bonusDue_ = false;
    return bonusCents();
}
