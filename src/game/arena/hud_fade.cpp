#include "game/arena/hud_fade.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/arena/enemies.h"

ORB_REGISTER_COMPONENT(HudFade);

void HudFade::Fields(eng::FieldVisitor& v) {
    v.Field("faded", faded);
    v.Field("speed", speed);
}

void HudFade::Awake() {
    graphic_ = GetComponent<eng::Graphic>();
    rect_ = GetComponent<eng::RectTransform>();
    if (graphic_) full_ = graphic_->color.a;
}

bool HudFade::BallBehind(const eng::RectTransform& rect) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return false;
    const float k = camera->pixelsPerUnit();
    for (const Enemies* ball : Enemies::Active()) {
        if (!ball->alive()) continue;
        const eng::Vec2 c = camera->WorldToScreenPoint(ball->transform().position()).xy();
        const float r = ball->radius() * k;
        for (eng::Vec2 p : {c, c + eng::Vec2{r, 0}, c - eng::Vec2{r, 0}, c + eng::Vec2{0, r},
                            c - eng::Vec2{0, r}}) {
            if (rect.ContainsScreenPoint(p)) return true;
        }
    }
    return false;
}

void HudFade::Update() {
    if (!graphic_ || !rect_) return;
    const float want = BallBehind(*rect_) ? faded : 1.0f;
    const float step = speed * eng::Time::unscaledDeltaTime();
    level_ = want < level_ ? std::max(want, level_ - step) : std::min(want, level_ + step);
    graphic_->SetAlpha(full_ * level_);
}
