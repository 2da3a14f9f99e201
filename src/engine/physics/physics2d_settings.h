#pragma once
// Scene data for the world's physics settings: put one on an object of a scene and its values
// replace the current ones when it wakes.
//   { "type": "Physics2DSettings", "gravity": [0, -9.81], "ignoreLayers": [8, 8, 9, 9] }
#include <vector>

#include "engine/scene/component.h"

namespace eng {

class Physics2DSettings : public Component {
    ORB_COMPONENT(Physics2DSettings)
  public:
    /// Data: "gravity" (x, y), "ignoreLayers" (a flat list of layer pairs that do not meet),
    /// "queriesHitTriggers".
    void Fields(FieldVisitor& v) override;
    /// Applies the settings (everything not listed goes back to the defaults).
    void Awake() override;
    void Apply() const;

    Vec2 gravity{0, -9.81f};
    std::vector<int> ignoreLayers;
    bool queriesHitTriggers = true;
};

}  // namespace eng
