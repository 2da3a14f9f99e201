#include "game/arena/hud_fade.h"

#include <algorithm>
#include <limits>

#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/arena/enemies.h"

ORB_REGISTER_COMPONENT(HudFade);
ORB_REGISTER_RESET(ResetStage::Objects, "HudFade", [] {
    HudFade::ForgetBalls();
    HudFade::SetAlwaysOn(false);
});

std::vector<HudFade::BallCircle> HudFade::ballsThisFrame_;
int64_t HudFade::ballsFrame_ = -1;

void HudFade::ForgetBalls() {
    ballsThisFrame_.clear();
    ballsFrame_ = -1;
}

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
    std::vector<BallCircle> balls;
    ReadBalls(balls);
    return BallAmong(rect, balls);
}

void HudFade::ReadBalls(std::vector<BallCircle>& into) {
    into.clear();
    for (const Enemies* ball : Enemies::Active()) {
        if (ball->alive()) into.push_back({ball->transform().position(), ball->radius()});
    }
}

bool HudFade::BallAmong(const eng::RectTransform& rect, const std::vector<BallCircle>& balls) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return false;
    const float k = camera->pixelsPerUnit();
    // Most balls are nowhere near: a look at the bounds spares them the exact test. The bounds
    // are looked at in the world first (a pixel wider still, for the rounding of the way there),
    // which spares the balls far off even the way to the screen.
    const ScreenBounds bounds = BoundsOnScreen(rect);
    const eng::Vec3 low = camera->ScreenToWorldPoint({bounds.left, bounds.bottom, 0});
    const eng::Vec3 high = camera->ScreenToWorldPoint({bounds.right, bounds.top, 0});
    const float spare = 1 / k;
    const ScreenBounds world{low.x - spare, low.y - spare, high.x + spare, high.y + spare};
    for (const BallCircle& ball : balls) {
        if (world.Misses(ball.centre.xy(), ball.radius)) continue;
        const eng::Vec2 c = camera->WorldToScreenPoint(ball.centre).xy();
        const float r = ball.radius * k;
        if (bounds.Misses(c, r)) continue;
        for (eng::Vec2 p : {c, c + eng::Vec2{r, 0}, c - eng::Vec2{r, 0}, c + eng::Vec2{0, r},
                            c - eng::Vec2{0, r}}) {
            if (rect.ContainsScreenPoint(p)) return true;
        }
    }
    return false;
}

const std::vector<HudFade::BallCircle>& HudFade::BallsThisFrame() {
    // Read once a frame for every text that fades (the score and the level's share).
    if (ballsFrame_ != eng::Time::frameCount()) {
        ballsFrame_ = eng::Time::frameCount();
        ReadBalls(ballsThisFrame_);
    }
    return ballsThisFrame_;
}

void HudFade::Update() {
    // Only a drawn frame shows the fade: a run with nothing on screen skips the look at the balls.
    if (!graphic_ || !rect_ || (!alwaysOn_ && !eng::Renderer::Current())) return;
    const float want = BallAmong(*rect_, BallsThisFrame()) ? faded : 1.0f;
    const float step = speed * eng::Time::unscaledDeltaTime();
    level_ = want < level_ ? std::max(want, level_ - step) : std::min(want, level_ + step);
    graphic_->SetAlpha(full_ * level_);
}
