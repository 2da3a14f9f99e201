#include "game/arena/ball_feel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/arena/enemies.h"
#include "game/arena/view_shake.h"

ORB_REGISTER_COMPONENT(BallFeel);

namespace {
constexpr float kPunch = 0.16f;
constexpr float kDigitWidth = 0.7f, kDigitHeight = 0.75f;
// Shake by kind: only the two biggest kinds thud.
constexpr float kShakePixels[5] = {0, 7, 4, 0, 0};
}  // namespace

int BallFeel::NumberSize(int digits) {
    static constexpr int kSizes[] = {250, 250, 220, 170, 132, 108};
    return kSizes[std::clamp(digits, 0, 5)];
}

void BallFeel::Awake() {
    self_ = GetComponent<Enemies>();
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
    halfKnown_ = false;
}

void BallFeel::Hit() {
    punchLeft_ = kPunchSeconds;
    SetEnabled(true);
}

void BallFeel::SplitBehind(const Enemies& twin) {
    twin_ = &twin;
    twinSprite_ = twin.GetComponent<eng::SpriteRenderer>();
    twinOrder_ = twinSprite_ ? twinSprite_->sortingOrder() : 0;
    // Both start on one spot: veiled from the first frame.
    if (TwinCovers()) SetAlpha(0);
    SetEnabled(true);
}

bool BallFeel::TwinCovers() const {
    if (!twin_ || !text_ || !label_) return false;
    // The number's box in world units: its laid-out size on a canvas scaled with the ball.
    if (!halfKnown_) {
        // Worked out from the digits rather than measured: measuring would load the font at
        // every size in runs that draw nothing. Generous: a digit is at most 0.7 of its size
        // wide and 0.75 high in the numbers' font, plus the outline on each side.
        const float size = static_cast<float>(text_->fontSize());
        const float digits = static_cast<float>(text_->text().size());
        half_ = {0.5f * (kDigitWidth * size * digits + 2 * text_->outlineWidth),
                 0.5f * (kDigitHeight * size + 2 * text_->outlineWidth)};
        halfKnown_ = true;
    }
    const float k = std::fabs(label_->transform().lossyScale().x);
    const float halfW = half_.x * k, halfH = half_.y * k;
    const eng::Vec3 at = label_->transform().position();
    const eng::Vec3 c = twin_->transform().position();
    const float dx = std::max(0.0f, std::fabs(c.x - at.x) - halfW);
    const float dy = std::max(0.0f, std::fabs(c.y - at.y) - halfH);
    const float r = twin_->radius();
    return dx * dx + dy * dy < r * r;
}

void BallFeel::Burst(int kind) {
    if (kind >= 1 && kind <= 4 && kShakePixels[kind] > 0)
        ViewShake::Instance().Kick(kShakePixels[kind]);
    Reset();
}

void BallFeel::Reset() {
    punchLeft_ = 0;
    twin_ = nullptr;
    twinSprite_ = nullptr;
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
    const float dt = eng::Time::deltaTime();
    punchLeft_ = std::max(0.0f, punchLeft_ - dt);
    Place(punchLeft_ / kPunchSeconds);
    if (twin_ && (!twin_->gameObject()->activeInHierarchy() || !twin_->alive() || !twinSprite_ ||
                  twinSprite_->sortingOrder() != twinOrder_)) {
        twin_ = nullptr;  // burst, swept away or handed out as another ball
    }
    const bool covered = TwinCovers();
    if (twin_ && !covered) {
        // Apart for good once the two balls no longer touch: from then on they are two balls
        // like any others, drawn in depth order.
        const eng::Vec3 a = transform().position(), b = twin_->transform().position();
        const float reach = twin_->radius() + (self_ ? self_->radius() : 0);
        const float dx = a.x - b.x, dy = a.y - b.y;
        if (dx * dx + dy * dy > reach * reach) twin_ = nullptr;
    }
    const float target = covered ? 0.0f : 1.0f;
    const float step = dt / kVeilSeconds;
    SetAlpha(target > alpha_ ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step));
    if (punchLeft_ == 0 && !twin_ && alpha_ == 1) SetEnabled(false);
}
