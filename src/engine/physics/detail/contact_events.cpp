/*
 * Buffers the contacts of a step and later turns them into calls on the components of both sides.
 * BeginContact, AddTrigger and AddCollision only record the pair with its ids and, for solid
 * pairs, the velocities at that moment. Deliver runs the handlers, which may switch colliders off,
 * so the ids are compared again before each call and a record reused for another collider is not
 * mistaken for the old one.
 */
#include "engine/physics/detail/contact_events.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

namespace eng::detail {
namespace {

// A light body has no b2, so the spin is added by hand: vel (1, 0), angVel 2 and a point 1 above
// pos give (1, 0) + (-2, 0) = (-1, 0).
b2Vec2 PointVelocity(const BodyRecord* b, b2Vec2 point) {
    if (b->b2) return b->b2->GetLinearVelocityFromWorldPoint(point);
    return b->vel + b2Cross(b->angVel, point - b->pos);
}

ColliderRecord* RecordOf(b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
}

}  // namespace

void ContactEvents::BeginContact(b2Contact* contact) {
    ColliderRecord* a = RecordOf(contact->GetFixtureA());
    ColliderRecord* b = RecordOf(contact->GetFixtureB());
    if (!a || !b || !a->simulated() || !b->simulated()) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 point = contact->GetManifold()->pointCount > 1 ? 0.5f * (wm.points[0] + wm.points[1])
                                                          : wm.points[0];
    ContactEvent e{a, b, a->id, b->id, false, wm.normal, point};
    // Taken before Box2D solves this contact, so the velocities show the approach and not the
    // rebound.
    e.velA = PointVelocity(a->body, point);
    e.velB = PointVelocity(b->body, point);
    events_.push_back(e);
}

void ContactEvents::AddTrigger(ColliderRecord* a, ColliderRecord* b) {
    ContactEvent e{a, b, a->id, b->id, true};
    events_.push_back(e);
}

void ContactEvents::AddCollision(ColliderRecord* a, ColliderRecord* b, b2Vec2 normal,
                                 b2Vec2 point) {
    ContactEvent e{a, b, a->id, b->id, false, normal, point};
    e.velA = PointVelocity(a->body, point);
    e.velB = PointVelocity(b->body, point);
    events_.push_back(e);
}

void ContactEvents::Deliver() {
    if (delivering_) return;  // a handler that steps the world does not deliver twice
    delivering_ = true;
    lastDelivered_ = events_.size();
    // Index loop: handlers never add events, but keep it safe if one steps the world.
    for (size_t i = 0; i < events_.size(); ++i) {
        // A copy, because a handler that steps the world can grow events_ and move its storage.
        const ContactEvent e = events_[i];
        DeliverSide(e, true);
        DeliverSide(e, false);
    }
    events_.clear();
    delivering_ = false;
}

void ContactEvents::DeliverSide(const ContactEvent& e, bool sideA) {
    if (!Valid(e)) return;
    ColliderRecord* self = sideA ? e.a : e.b;
    ColliderRecord* other = sideA ? e.b : e.a;
    Collider2D* selfCollider = self->owner;
    Collider2D* otherCollider = other->owner;
    Collision2D collision;
    if (!e.trigger) {
        // Named from the receiver's view: collider is the one it hit, otherCollider is its own.
        collision.collider = otherCollider;
        collision.otherCollider = selfCollider;
        collision.rigidbody = other->body->rb;
        collision.otherRigidbody = self->body->rb;
        collision.gameObject = otherCollider->gameObject();
        // The other side's velocity as seen from this one: velA (3, 0) and velB (-1, 0) give (-4,
        // 0) for side A and (4, 0) for side B.
        const b2Vec2 rel = sideA ? e.velB - e.velA : e.velA - e.velB;
        collision.relativeVelocity = FromB2(rel);
        // Points from the other collider towards the receiver, on both sides.
        collision.normal = FromB2(sideA ? -e.normal : e.normal);
        collision.point = FromB2(e.point);
    }
    // The collider's object, then the body's object when the collider sits on a child.
    GameObject* targets[2] = {selfCollider->gameObject(), nullptr};
    if (Rigidbody2D* rb = self->body->rb; rb && rb->gameObject() != targets[0]) {
        targets[1] = rb->gameObject();
    }
    for (GameObject* go : targets) {
        if (!go) continue;
        for (size_t i = 0; i < go->components().size(); ++i) {
            if (!Valid(e)) return;
            Component* comp = go->components()[i].get();
            if (!comp->isActiveAndEnabled()) continue;
            if (e.trigger) {
                comp->OnTriggerEnter2D(otherCollider);
            } else {
                comp->OnCollisionEnter2D(collision);
            }
        }
    }
}

}  // namespace eng::detail
