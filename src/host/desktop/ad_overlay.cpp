/*
 * Counts one ad's elapsed time from Show until Update lets it run out or Close ends it early;
 * either way a new ad can then start.
 */
#include "host/desktop/ad_overlay.h"

#include <algorithm>
#include <cmath>

bool AdOverlay::Show(Kind kind, std::string title) {
    if (visible_) return false;
    visible_ = true;
    kind_ = kind;
    title_ = std::move(title);
    elapsed_ = 0;
    return true;
}

AdOverlay::Outcome AdOverlay::Update(float dt) {
    if (!visible_) return Outcome::None;
    elapsed_ += std::max(dt, 0.0f);
    if (elapsed_ < duration()) return Outcome::None;
    visible_ = false;
    return Outcome::Watched;
}

AdOverlay::Outcome AdOverlay::Close() {
    if (!closable()) return Outcome::None;
    visible_ = false;
    return Outcome::Closed;
}

float AdOverlay::progress() const {
    return std::clamp(elapsed_ / duration(), 0.0f, 1.0f);
}

int AdOverlay::secondsLeft() const {
    // At 0.2 s into a 5 s video 4.8 s are left, shown as 5.
    return std::max(0, static_cast<int>(std::ceil(duration() - elapsed_)));
}
