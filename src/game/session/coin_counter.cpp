/*
 * Works out the number to show from the time passed since the target last changed, so calls may
 * come at uneven intervals.
 */
#include "game/session/coin_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text.h"
#include "game/session/game_manager.h"

void CoinCounter::Show(eng::Text* label, int32_t target, double now) {
    if (!known_ || label != label_) {
        known_ = true;
        label_ = label;
        from_ = to_ = shown_ = target;
        if (label) label->SetText(GameManager::CoinText(target));
        return;
    }
    if (target != to_) {
        // A new target in mid-count starts from the number on the label, so it does not jump.
        from_ = shown_;
        to_ = target;
        start_ = now;
    }
    if (shown_ == to_) return;
    const double t = std::clamp((now - start_) / kCountSeconds, 0.0, 1.0);
    // From 100 to 200, half the time gives k = 0.75 and shows 175.
    const double k = 1 - (1 - t) * (1 - t);  // out-quad
    const auto step = static_cast<int64_t>(
        std::llround(static_cast<double>(static_cast<int64_t>(to_) - from_) * k));
    const auto next = t >= 1 ? to_ : static_cast<int32_t>(from_ + step);
    if (next == shown_) return;
    shown_ = next;
    if (label) label->SetText(GameManager::CoinText(shown_));
}
