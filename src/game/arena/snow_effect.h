#pragma once
// Snow over the arena while the balls are frozen: flakes of a few sizes fall at different speeds,
// sway from side to side and come in again at the top. It fills its own rectangle (a UI object
// stretched over the screen) with flake images it makes when it first wakes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eng {
class RectTransform;
}

class SnowEffect : public eng::Component {
    ORB_COMPONENT(SnowEffect)
  public:
    /// Number of flakes and the picture they use.
    int count = 48;
    std::string sprite = "Arena/snow";
    /// Flake size range (canvas units) and fall speed range (canvas units a second).
    float minSize = 14, maxSize = 40;
    float minSpeed = 60, maxSpeed = 150;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

  private:
    struct Flake {
        eng::RectTransform* rect = nullptr;
        float x = 0, y = 0, speed = 0, sway = 0, phase = 0;
    };
    /// A number in [0, 1) from the effect's own sequence (the game's random numbers are left
    /// alone, so snow never changes how a seeded run plays).
    float Next();
    std::vector<Flake> flakes_;
    uint32_t state_ = 0x9e3779b9u;
};
