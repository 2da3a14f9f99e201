#pragma once
// Private: the inside of the PhysicsSystem. One step: take in transforms moved by code, apply
// forces and constraints, move the light bodies, let Box2D move the solver bodies, find the
// contacts Box2D does not, write the transforms, deliver the contacts.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/detail/body_registry.h"
#include "engine/physics/detail/contact_events.h"
#include "engine/physics/detail/contact_finder.h"
#include "engine/physics/physics_system.h"

namespace eng {

namespace detail {

/// Box2D's pairs follow the layer matrix too.
class LayerFilter : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto* ca = reinterpret_cast<const ColliderRecord*>(a->GetUserData().pointer);
        const auto* cb = reinterpret_cast<const ColliderRecord*>(b->GetUserData().pointer);
        return ca && cb && (ca->layerBit & cb->mask) != 0 && (cb->layerBit & ca->mask) != 0;
    }
};

}  // namespace detail

struct PhysicsSystem::Impl {
    /// Share of Box2D's 2-units-per-step limit a body may use.
    static constexpr float kSpeedMargin = 0.99f;

    Impl();
    void Step(float dt);
    /// Fastest allowed speed at the current step length.
    static float MaxSpeed();
    /// Holds v under the limit; logs once per kind of object when it had to.
    void ClampSpeed(detail::BodyRecord* b, b2Vec2& v, float maxSpeed);

    detail::BodyRegistry registry;
    detail::ContactEvents events;
    detail::ContactFinder finder;
    detail::LayerFilter filter;

  private:
    void SyncSettings();
    void PreStep(float dt);
    /// Forces, moves asked for and position locks of a body that has any.
    void ApplyMotion(detail::BodyRecord* b, float dt, float maxSpeed);
    /// Moves a light body through the step (Box2D moves the others).
    void IntegrateLight(detail::BodyRecord* b, float dt, float maxSpeed);
    void PostStep();
    void ReadSolverBody(detail::BodyRecord* b);
    void PlaceCollider(detail::ColliderRecord* c);
    void WriteTransform(detail::BodyRecord* b);

    b2Vec2 gravity_{0, 0};
    uint32_t matrixVersion_ = 0;
    uint32_t staticVersion_ = 0;
    uint32_t gravityVersion_ = 0;
    bool anySolver_ = false;
    bool anyContinuous_ = false;
    bool solverAwake_ = false;         // a Box2D body is awake before this step
    uint64_t steppedChanges_ = ~0ull;  // the registry's count of changes at Box2D's last step
    float steppedDt_ = 0;
    bool stepping_ = false;
    std::vector<std::string> warnedNames_;
};

}  // namespace eng
