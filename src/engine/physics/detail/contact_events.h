#pragma once
// Private: the contacts that began during a step, gathered from Box2D (solid pairs it solves)
// and from the contact finder (triggers, and solid pairs with a kinematic side), then delivered
// after the step to the components of both objects. The buffer is reused from step to step.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/detail/physics_records.h"

namespace eng::detail {

struct ContactEvent {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    uint32_t idA = 0, idB = 0;  // the colliders' ids when the contact began
    bool trigger = false;
    b2Vec2 normal{0, 0};  // from a towards b
    b2Vec2 point{0, 0};
    b2Vec2 velA{0, 0}, velB{0, 0};  // of each side at the point
};

class ContactEvents : public b2ContactListener {
  public:
    ContactEvents() { events_.reserve(1024); }

    /// Box2D: a solid contact of two solver bodies began.
    void BeginContact(b2Contact* contact) override;
    void AddTrigger(ColliderRecord* a, ColliderRecord* b);
    void AddCollision(ColliderRecord* a, ColliderRecord* b, b2Vec2 normal, b2Vec2 point);

    /// Calls OnTriggerEnter2D / OnCollisionEnter2D on both sides, in the order found, skipping
    /// a side whose collider left the simulation since (switched off, recycled, destroyed).
    void Deliver();
    void Clear() { events_.clear(); }
    size_t size() const { return events_.size(); }
    size_t lastDelivered() const { return lastDelivered_; }

  private:
    static bool Valid(const ContactEvent& e) {
        return e.a->id == e.idA && e.b->id == e.idB && e.a->owner && e.b->owner;
    }
    void DeliverSide(const ContactEvent& e, bool sideA);

    std::vector<ContactEvent> events_;
    size_t lastDelivered_ = 0;
    bool delivering_ = false;
};

}  // namespace eng::detail
