#pragma once
// A short sideways shake of a price that cannot be paid, on real time (the home runs at full
// speed, a pause would not stop it either). The price's rest place is taken when the shake
// starts, and a shake started during another keeps the first one's rest place.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

class PriceShake : public eng::Component {
    ORB_COMPONENT(PriceShake)
  public:
    static constexpr float kSeconds = 0.4f;
    static constexpr float kAmplitude = 10;  // canvas units

    void Update() override;
    void OnDisable() override;
    /// Shakes the object's rectangle; adds the component when it has none.
    static void Shake(eng::GameObject* price);
    bool shaking() const { return t_ >= 0; }

  private:
    void Stop();
    eng::Vec2 rest_{};
    float t_ = -1;
};
