#pragma once
// Private: the world-wide physics settings as the simulation reads them. The layer matrix has a
// version number so the simulation notices changes without comparing masks every step.
#include <array>
#include <cstdint>

#include "engine/physics/physics_types.h"

namespace eng::detail {

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    std::array<uint32_t, kLayerCount> masks{};  // masks[a] bit b: layers a and b meet
    uint32_t matrixVersion = 1;
    uint32_t gravityVersion = 1;
    bool queriesHitTriggers = true;

    PhysicsSettings() { masks.fill(kAllLayers); }
};

const PhysicsSettings& Settings();

}  // namespace eng::detail
