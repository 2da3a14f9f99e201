/*
 * Gives a ball's number its reactions: a short scale punch on a hit, a fade, and a view shake when
 * a big ball bursts. Awake finds the label and leaves the component disabled; Hit enables it, and
 * Update runs until the punch has died down, then disables it again. Burst ends in Reset, which
 * restores full alpha and the base scale.
 */
#include "game/arena/ball_feel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/arena/view_shake.h"

ORB_REGISTER_COMPONENT(BallFeel);

namespace {
constexpr float kPunch = 0.16f;
// A digit of the numbers' font is about this share of its size wide and high (its ink, without
// the outline): a ball that only grazes the outline leaves the number readable.
constexpr float kDigitWidth = 0.6f, kDigitHeight = 0.7f;
// Shake by kind: only the two biggest kinds thud.
constexpr float kShakePixels[5] = {0, 7, 4, 0, 0};
}  // namespace

int BallFeel::NumberSize(int digits) {
    static constexpr int kSizes[] = {250, 250, 220, 170, 132, 108};
    // Longer numbers get smaller type: 3 digits use 170, and 5 or more share 108.
    return kSizes[std::clamp(digits, 0, 5)];
}

void BallFeel::Awake() {
    if (eng::GameObject* numberRoot = gameObject()->GetChild(0)) {
        if ((label_ = numberRoot->Find("lb_life"))) {
            text_ = label_->GetComponent<eng::Text>();
            baseScale_ = label_->transform().localScale().x;
        }
    }
    SetEnabled(false);
}

void BallFeel::ShowLife(int life) {
    if (!text_) return;
    std::string digits = std::to_string(life);
    text_->SetFontSize(NumberSize(static_cast<int>(digits.size())));
    text_->SetText(std::move(digits));
    // The digits or font size may have changed, so NumberHalfSize must measure again.
    halfKnown_ = false;
}

void BallFeel::Hit() {
    punchLeft_ = kPunchSeconds;
    SetEnabled(true);
}

eng::Vec2 BallFeel::NumberHalfSize() const {
    if (!text_ || !label_) return {};
    if (!halfKnown_) {
        const float size = static_cast<float>(text_->fontSize());
        const float digits = static_cast<float>(text_->text().size());
        // Three digits at size 170 give half sizes of 153 by 59.5 before scaling.
        half_ = {0.5f * kDigitWidth * size * digits, 0.5f * kDigitHeight * size};
        halfKnown_ = true;
    }
    // Applied outside the cached value, because the scale changes with the punch while the text
    // stays the same.
    return half_ * std::fabs(label_->transform().lossyScale().x);
}

void BallFeel::FadeNumber(float target, float step) {
    if (alpha_ == target) return;
    // Moves by at most one step and stops exactly on the target, which the equality test above
    // needs.
    SetAlpha(target > alpha_ ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step));
}

void BallFeel::Burst(int kind) {
    if (kind >= 1 && kind <= 4 && kShakePixels[kind] > 0)
        ViewShake::Instance().Kick(kShakePixels[kind]);
    Reset();
}

void BallFeel::Reset() {
    punchLeft_ = 0;
    SetAlpha(1);
    Place(0);
    SetEnabled(false);
}

void BallFeel::SetAlpha(float alpha) {
    alpha_ = alpha;
    if (text_) text_->SetAlpha(alpha);
}

void BallFeel::Place(float punch) {
    if (!label_) return;
    const float s = baseScale_ * (1 + kPunch * punch);
    label_->transform().SetLocalScale({s, s, s});
}

void BallFeel::Update() {
    punchLeft_ = std::max(0.0f, punchLeft_ - eng::Time::deltaTime());
    Place(punchLeft_ / kPunchSeconds);
    // Comes after Place, so the last update puts the label back at its base scale.
    if (punchLeft_ == 0) SetEnabled(false);
}
