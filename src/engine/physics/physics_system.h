#pragma once
// The physics room of the world: one simulation for the running world, stepped once per fixed
// step after the components' FixedUpdate. Before a step it takes in the transforms moved by
// code; after it, it writes the bodies back to the transforms and delivers the contacts that
// began (triggers and solid) to the components of both objects. Created on first use.
#include <cstddef>
#include <memory>

#include "engine/scene/world.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

class PhysicsSystem : public WorldSystem {
  public:
    /// The system of the running world; created and added to the World on first use.
    static PhysicsSystem& Instance();
    /// Whether it exists yet (queries of a world without physics answer nothing).
    static bool Exists();

    /// One step of Time::fixedDeltaTime(): sync in, simulate, sync out, deliver contacts.
    void FixedStep() override;
    void OnComponentDestroyed(Component* component) override;

    /// Bodies in the simulation (static colliders' own bodies included).
    size_t bodyCount() const;
    /// Bodies taking part now (enabled).
    size_t simulatedBodyCount() const;
    /// Contact-begin events delivered by the last step.
    size_t lastStepEventCount() const;
    /// Highest speed a body may have: just under 2 units per step.
    float maxSpeed() const;

    struct Impl;  // private (Box2D side)
    Impl& impl() { return *impl_; }

  private:
    PhysicsSystem();
    ~PhysicsSystem() override;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
