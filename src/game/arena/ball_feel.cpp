#include "game/arena/ball_feel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/arena/border.h"
#include "game/arena/view_shake.h"

ORB_REGISTER_COMPONENT(BallFeel);

namespace {
// How far each half's number starts from the ball's centre, in ball units (the ball's radius is
// 1.9): the two numbers start about 0.8 of a ball apart.
constexpr float kSpread = 1.55f;
constexpr float kPunch = 0.16f;
constexpr float kCanvasPerBallUnit = 100;  // the number's canvas is scaled by 0.01
// Shake by kind: only the two biggest kinds thud.
constexpr float kShakePixels[5] = {0, 7, 4, 0, 0};

float EaseOutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace

int BallFeel::NumberSize(int digits) {
    static constexpr int kSizes[] = {250, 250, 220, 170, 132, 108};
    return kSizes[std::clamp(digits, 0, 5)];
}

void BallFeel::Awake() {
    numberRoot_ = gameObject()->GetChild(0);
    if (numberRoot_) {
        canvas_ = numberRoot_->GetComponent<eng::Canvas>();
        if ((label_ = numberRoot_->Find("lb_life"))) {
            text_ = label_->GetComponent<eng::Text>();
            labelRect_ = label_->GetComponent<eng::RectTransform>();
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
}

void BallFeel::Hit() {
    punchLeft_ = kPunchSeconds;
    SetEnabled(true);
}

void BallFeel::Split(float side, int twinOrder) {
    // Near a wall, one number would be drawn outside the arena: stack them.
    const float x = transform().position().x;
    const float room = 0.5f * Border::ArenaWidth() - std::fabs(x);
    const float reach = kSpread * 1.6f * std::fabs(transform().lossyScale().x);
    // Stacked as far apart as side by side, so the two numbers never touch.
    side_ = room < reach ? eng::Vec2{0, side} : eng::Vec2{side, 0};
    splitLeft_ = kSplitSeconds;
    if (canvas_) canvas_->sortingOrder = std::max(canvas_->sortingOrder, twinOrder + 2);
    Place(1, 0);
    SetEnabled(true);
}

void BallFeel::Burst(int kind) {
    if (kind >= 1 && kind <= 4 && kShakePixels[kind] > 0)
        ViewShake::Instance().Kick(kShakePixels[kind]);
    Reset();
}

void BallFeel::Reset() {
    punchLeft_ = splitLeft_ = 0;
    Place(0, 0);
    SetEnabled(false);
}

void BallFeel::Place(float spread, float punch) {
    if (!label_) return;
    // The number moves on its canvas (a ball's radius is 190 canvas units); a colour-blind mark
    // under it stays on the ball.
    if (labelRect_) labelRect_->anchoredPosition = side_ * (kSpread * kCanvasPerBallUnit * spread);
    const float s = baseScale_ * (1 + kPunch * punch);
    label_->transform().SetLocalScale({s, s, s});
}

void BallFeel::Update() {
    const float dt = eng::Time::deltaTime();
    punchLeft_ = std::max(0.0f, punchLeft_ - dt);
    const bool splitting = splitLeft_ > 0;
    splitLeft_ = std::max(0.0f, splitLeft_ - dt);
    if (splitting && splitLeft_ == 0 && canvas_) {
        // Back among the sprites: right after its own ball.
        if (auto* sprite = GetComponent<eng::SpriteRenderer>())
            canvas_->sortingOrder = sprite->sortingOrder() + 1;
    }
    // The punch swells at once and settles; the spread eases back to the centre.
    const float punch = punchLeft_ / kPunchSeconds;
    const float spread = 1 - EaseOutCubic(1 - splitLeft_ / kSplitSeconds);
    Place(spread, punch);
    if (punchLeft_ == 0 && splitLeft_ == 0) SetEnabled(false);
}
