#pragma once
// How a ball shows what happens to it, apart from the rules: its number sized to the ball by its
// digits, a little punch of the number on each hit, the number's opacity (NumberDepth fades a
// number that a ball in front covers in part), and the view's shake when a big ball bursts.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class Text;
}  // namespace eng

class BallFeel : public eng::Component {
    ORB_COMPONENT(BallFeel)
  public:
    /// Seconds of the hit punch.
    static constexpr float kPunchSeconds = 0.09f;
    /// Number size in canvas units (the canvas is 400 across, the ball about 380) by digits.
    static int NumberSize(int digits);

    void Awake() override;
    void Update() override;

    /// Writes life on the number, sized by its digits.
    void ShowLife(int life);
    void Hit();
    /// Half the box the number's digits take, in world units: worked out from the digits and
    /// the size, not measured, so that a run that draws nothing loads no font.
    eng::Vec2 NumberHalfSize() const;
    /// Moves the number's opacity towards target by at most step.
    void FadeNumber(float target, float step);
    float numberAlpha() const { return alpha_; }
    /// The ball bursts (kind 1 the biggest).
    void Burst(int kind);
    /// Back to rest (a new life from the pool).
    void Reset();

  private:
    void Place(float punch);
    void SetAlpha(float alpha);

    eng::GameObject* label_ = nullptr;
    eng::Text* text_ = nullptr;
    float baseScale_ = 1;
    float punchLeft_ = 0;
    float alpha_ = 1;
    // Half the number's box in canvas units; worked out again after a new life.
    mutable eng::Vec2 half_{};
    mutable bool halfKnown_ = false;
};
