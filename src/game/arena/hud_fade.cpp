/*
 * Every frame, Update asks BallBehind whether a live ball overlaps the rectangle on screen, then
 * moves level_ towards faded or 1. The test works in screen coordinates, first on a padded
 * bounding box and then on the rectangle itself. Awake caches the graphic and its starting alpha,
 * so Update overwrites later changes to that alpha.
 */
#include "game/arena/hud_fade.h"

#include <algorithm>
#include <limits>

#include "engine/core/screen.h"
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

namespace {

// The rectangle's bounds in screen points (origin bottom left), from its four corners, with a
// point to spare for the rounding of the way back.
struct ScreenBounds {
    float left, bottom, right, top;
    // Treats the ball as its enclosing square, so one near a corner may get through and still fail
    // the exact test.
    bool Misses(eng::Vec2 centre, float radius) const {
        return centre.x + radius < left || centre.x - radius > right ||
               centre.y + radius < bottom || centre.y - radius > top;
    }
};

ScreenBounds BoundsOnScreen(const eng::RectTransform& rect) {
    const eng::Rect r = rect.laidOutRect();
    const float height = static_cast<float>(eng::Screen::height());
    // Starts inside out so that the first corner sets all four edges; lowest() is needed because a
    // float's min() is a tiny positive number.
    ScreenBounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (eng::Vec2 corner : {eng::Vec2{r.x, r.y}, eng::Vec2{r.x + r.w, r.y},
                             eng::Vec2{r.x, r.y + r.h}, eng::Vec2{r.x + r.w, r.y + r.h}}) {
        const eng::Vec2 px = rect.mapping().ToPixels(rect.placement().Apply(corner));
        b.left = std::min(b.left, px.x);
        b.right = std::max(b.right, px.x);
        // Flips y to match the ball centres: at height 1000, a pixel y of 100 becomes 900.
        b.bottom = std::min(b.bottom, height - px.y);
        b.top = std::max(b.top, height - px.y);
    }
    constexpr float kSpare = 1;
    return {b.left - kSpare, b.bottom - kSpare, b.right + kSpare, b.top + kSpare};
}

}  // namespace

bool HudFade::BallBehind(const eng::RectTransform& rect) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return false;
    const float k = camera->pixelsPerUnit();
    // Most balls are nowhere near: a look at the bounds spares them the exact test.
    const ScreenBounds bounds = BoundsOnScreen(rect);
    for (const Enemies* ball : Enemies::Active()) {
        if (!ball->alive()) continue;
        const eng::Vec2 c = camera->WorldToScreenPoint(ball->transform().position()).xy();
        const float r = ball->radius() * k;
        if (bounds.Misses(c, r)) continue;
        // Five points stand for the disc: its centre and its right, left, top and bottom extremes.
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
    // The clamp stops at the target without overshoot. At speed 6 a 0.02 s frame steps 0.12, so 1
    // goes to 0.88, then 0.76, and reaches 0.25 after about 0.125 s.
    level_ = want < level_ ? std::max(want, level_ - step) : std::min(want, level_ + step);
    graphic_->SetAlpha(full_ * level_);
}
