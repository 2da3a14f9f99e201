#pragma once
// How a ball shows what happens to it, apart from the rules: its number sized to the ball by its
// digits, a little punch of the number on each hit, the two halves of a split showing both
// numbers from the first frame (each drawn out towards its side and above its twin, easing back
// as the balls part), and the view's shake when a big ball bursts.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class Canvas;
class RectTransform;
class Text;
}  // namespace eng

class BallFeel : public eng::Component {
    ORB_COMPONENT(BallFeel)
  public:
    /// Seconds of the hit punch and of the split's number spread.
    static constexpr float kPunchSeconds = 0.09f;
    static constexpr float kSplitSeconds = 0.36f;
    /// Number size in canvas units (the canvas is 400 across, the ball about 380) by digits.
    static int NumberSize(int digits);

    void Awake() override;
    void Update() override;

    /// Writes life on the number, sized by its digits.
    void ShowLife(int life);
    void Hit();
    /// This half of a split goes to side (-1 left, +1 right); its twin's picture sorts at
    /// twinOrder, which the number is lifted above while they overlap. Against a wall, where
    /// one number would leave the view, the two stack instead (the right-going one on top).
    void Split(float side, int twinOrder);
    /// The ball bursts (kind 1 the biggest).
    void Burst(int kind);
    /// Back to rest (a new life from the pool).
    void Reset();

  private:
    void Place(float spread, float punch);

    eng::GameObject* numberRoot_ = nullptr;
    eng::Canvas* canvas_ = nullptr;
    eng::GameObject* label_ = nullptr;
    eng::RectTransform* labelRect_ = nullptr;
    eng::Text* text_ = nullptr;
    float baseScale_ = 1;
    int restOrder_ = 0;
    eng::Vec2 side_{};
    float punchLeft_ = 0, splitLeft_ = 0;
};
