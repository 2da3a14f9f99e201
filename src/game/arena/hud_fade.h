#pragma once
// A HUD text over the arena (the score, the level's percentage) that fades while a ball passes
// behind it, so the ball's own number reads; it comes back once the ball has gone.
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class Graphic;
class RectTransform;
}  // namespace eng

class HudFade : public eng::Component {
    ORB_COMPONENT(HudFade)
  public:
    /// Alpha, as a share of the text's own, while a ball is behind it.
    float faded = 0.25f;
    /// Shares of full alpha a second.
    float speed = 6;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    /// Whether any ball in play covers part of the rectangle.
    static bool BallBehind(const eng::RectTransform& rect);
    /// Lets go of the balls read this frame.
    static void ForgetBalls();
    /// Fades with no renderer too (tests); otherwise only a drawn frame looks at the balls.
    static void SetAlwaysOn(bool on) { alwaysOn_ = on; }

  private:
    struct BallCircle {
        eng::Vec3 centre;  // world units
        float radius;
    };
    static void ReadBalls(std::vector<BallCircle>& into);
    static bool BallAmong(const eng::RectTransform& rect, const std::vector<BallCircle>& balls);
    /// The balls in play, read at the first call of a frame.
    static const std::vector<BallCircle>& BallsThisFrame();
    static std::vector<BallCircle> ballsThisFrame_;
    static int64_t ballsFrame_;
    static inline bool alwaysOn_ = false;

    eng::Graphic* graphic_ = nullptr;
    eng::RectTransform* rect_ = nullptr;
    float full_ = 1, level_ = 1;
};
