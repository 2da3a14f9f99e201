/*
 * Carries physics settings from scene data into Physics2D when the component wakes. Apply resets
 * everything first, so nothing set earlier lingers and the last component to wake decides the
 * whole set.
 */
#include "engine/physics/physics2d_settings.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(Physics2DSettings);

void Physics2DSettings::Fields(FieldVisitor& v) {
    v.Field("gravity", gravity);
    v.Field("ignoreLayers", ignoreLayers);
    v.Field("queriesHitTriggers", queriesHitTriggers);
}

void Physics2DSettings::Awake() {
    Apply();
}

void Physics2DSettings::Apply() const {
    Physics2D::ResetSettings();
    Physics2D::SetGravity(gravity);
    Physics2D::SetQueriesHitTriggers(queriesHitTriggers);
    if (ignoreLayers.size() % 2 != 0) {
        Log::Error("Physics2DSettings on \"" + gameObject()->name() +
                   "\": ignoreLayers needs pairs of layers; the last number is left out");
    }
    // Stops before an unpaired last number: [8, 8, 9] ignores 8 against 8 and drops the 9.
    for (size_t i = 0; i + 1 < ignoreLayers.size(); i += 2) {
        Physics2D::IgnoreLayerCollision(ignoreLayers[i], ignoreLayers[i + 1], true);
    }
}

}  // namespace eng
