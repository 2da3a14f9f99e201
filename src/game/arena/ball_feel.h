#pragma once
// How a ball shows what happens to it, apart from the rules: its number sized to the ball by its
// digits, a little punch of the number on each hit, the rear half of a split keeping its number
// veiled while its twin (drawn in front) still covers it, and the view's shake when a big ball
// bursts.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace eng
class Enemies;

class BallFeel : public eng::Component {
    ORB_COMPONENT(BallFeel)
  public:
    /// Seconds of the hit punch and of the veil's fade either way.
    static constexpr float kPunchSeconds = 0.09f;
    static constexpr float kVeilSeconds = 0.1f;
    /// Number size in canvas units (the canvas is 400 across, the ball about 380) by digits.
    static int NumberSize(int digits);

    void Awake() override;
    void Update() override;

    /// Writes life on the number, sized by its digits.
    void ShowLife(int life);
    void Hit();
    /// This ball is the rear half of a split whose twin is drawn in front of it: its number
    /// waits, veiled, until the twin no longer covers any of it (or the twin is gone), so the
    /// two numbers never stand over each other.
    void SplitBehind(const Enemies& twin);
    /// Whether the twin still covers this ball's number (world units).
    bool TwinCovers() const;
    /// The number's opacity (0 while veiled).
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
    // Half the number's laid-out size in canvas units; worked out again after a new life.
    mutable eng::Vec2 half_{};
    mutable bool halfKnown_ = false;
    // This ball; the twin in front and its picture's order when it was made: a twin given back to
    // the pool and handed out anew sorts elsewhere, and is no longer this ball's twin.
    const Enemies* self_ = nullptr;
    const Enemies* twin_ = nullptr;
    const eng::SpriteRenderer* twinSprite_ = nullptr;
    int twinOrder_ = 0;
};
