#pragma once
// A HUD text over the arena (the score, the level's percentage) that fades while a ball passes
// behind it, so the ball's own number reads; it comes back once the ball has gone.
#include "engine/scene/component.h"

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

  private:
    eng::Graphic* graphic_ = nullptr;
    eng::RectTransform* rect_ = nullptr;
    float full_ = 1, level_ = 1;
};
