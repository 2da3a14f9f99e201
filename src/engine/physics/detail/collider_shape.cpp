/*
 * Turns a collider's size, offset and scale into a circle or box in the space of its body, kept in
 * the ColliderRecord, and carries that shape into Box2D fixtures. BuildColliderShape has to run
 * first, since the two fixture functions copy what it left in the record and read no sizes
 * themselves. Both also need the body's b2 to exist, and UpdateColliderFixture a fixture made
 * earlier.
 */
#include "engine/physics/detail/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/detail/physics_settings.h"
#include "engine/platform/std_compat.h"

namespace eng::detail {
namespace {
constexpr float kMinExtent = 1e-4f;  // a shape never shrinks to nothing

// The very same float (a shape built from it comes out the same to the bit).
bool Same(float a, float b) {
    // Compares bits, so 0 and -0 count as different; that costs at most a needless rebuild.
    return BitCast<uint32_t>(a) == BitCast<uint32_t>(b);
}
bool Same(b2Vec2 a, b2Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}
}  // namespace

float RestitutionThreshold() {
    const Vec2 g = Settings().gravity;
    // Gravity of length 10 and a step of 0.02 give 2.5 * 10 * 0.02 = 0.5; without gravity the
    // result is 0.1.
    return std::clamp(2.5f * g.Length() * Time::fixedDeltaTime(), 0.1f, 1.0f);
}

void BuildColliderShape(ColliderRecord* c) {
    const Collider2D* col = c->owner;
    const Transform& t = col->gameObject()->transform();
    const Vec3 s = t.lossyScale();
    c->builtScale = s;
    b2Vec2 place(0, 0);
    float turn = 0;
    GameObject* bodyObject = c->body->object;
    if (bodyObject && bodyObject != col->gameObject()) {
        const Transform& bt = bodyObject->transform();
        const Vec3 wp = t.position(), bp = bt.position();
        const b2Rot bq(bt.rotation() * kDeg2Rad);
        // The world distance turned back into the body's axes: a body at (5, 2) turned 90 degrees
        // and a child at (5, 4) give (0, 2), then (2, 0). World positions already contain the
        // parents' scale, so none is applied here.
        place = b2MulT(bq, b2Vec2(wp.x - bp.x, wp.y - bp.y));
        turn = (t.rotation() - bt.rotation()) * kDeg2Rad;
    }
    // The angle of the last build, saved before it is overwritten: a box turned in place keeps its
    // centre and size but not its corners.
    const float builtTurn = c->localAngle;
    c->localPos = place;
    c->localAngle = turn;
    const Vec2 off = col->offset();
    const b2Vec2 center = place + b2Mul(b2Rot(turn), b2Vec2(off.x * s.x, off.y * s.y));
    // Both shapes are final classes: their types are compared, not searched for.
    if (typeid(*col) == typeid(CircleCollider2D)) {
        const auto* circle = static_cast<const CircleCollider2D*>(col);
        // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2,
        // -3) becomes 1.5.
        const float k = std::fmax(std::fabs(s.x), std::fabs(s.y));
        const float radius = std::fmax(std::fabs(circle->radius()) * k, kMinExtent);
        if (c->isCircle && Same(c->circle.m_p, center) && Same(c->circle.m_radius, radius)) {
            return;  // as built before (a pooled object back): its mass still holds
        }
        c->isCircle = true;
        c->circle.m_p = center;
        c->circle.m_radius = radius;
        c->massKnown = false;
    } else if (typeid(*col) == typeid(BoxCollider2D)) {
        const auto* box = static_cast<const BoxCollider2D*>(col);
        c->isCircle = false;
        const float hx = std::fmax(std::fabs(box->size().x * s.x) * 0.5f, kMinExtent);
        const float hy = std::fmax(std::fabs(box->size().y * s.y) * 0.5f, kMinExtent);
        if (!c->isCircle && Same(c->boxCenter, center) && Same(c->boxHalf, {hx, hy}) &&
            Same(builtTurn, turn)) {
            return;  // as built before (a pooled bullet back): polygon and mass still hold
        }
        c->massKnown = false;
        c->polygon.SetAsBox(hx, hy, center, turn);
        // The record's polygon has no skin; only the copies given to fixtures get
        // b2_polygonRadius.
        c->polygon.m_radius = 0;
        c->boxCenter = center;
        c->boxRot.Set(turn);
        c->boxHalf.Set(hx, hy);
    }
}

void CreateColliderFixture(ColliderRecord* c) {
    b2FixtureDef fd;
    b2CircleShape circle = c->circle;
    b2PolygonShape polygon = c->polygon;
    polygon.m_radius = b2_polygonRadius;  // Box2D keeps boxes apart by this skin
    fd.shape = c->isCircle ? static_cast<const b2Shape*>(&circle) : &polygon;
    const PhysicsMaterial2D m = c->owner->material();
    fd.friction = std::fmax(m.friction, 0.0f);
    fd.restitution = std::fmax(m.bounciness, 0.0f);
    fd.restitutionThreshold = RestitutionThreshold();
    fd.density = 1;
    // The contact listener gets from a fixture back to its record through this pointer, so the
    // record must outlive the fixture.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // CreateFixture clones the shape, so the local copies may go out of scope.
    c->fixture = c->body->b2->CreateFixture(&fd);
}

void UpdateColliderFixture(ColliderRecord* c) {
    b2Shape* shape = c->fixture->GetShape();
    if (c->isCircle && shape->GetType() == b2Shape::e_circle) {
        *static_cast<b2CircleShape*>(shape) = c->circle;
    } else if (!c->isCircle && shape->GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<b2PolygonShape*>(shape);
        *p = c->polygon;
        p->m_radius = b2_polygonRadius;
    }
    const PhysicsMaterial2D m = c->owner->material();
    c->fixture->SetFriction(std::fmax(m.friction, 0.0f));
    c->fixture->SetRestitution(std::fmax(m.bounciness, 0.0f));
    c->fixture->Refilter();
    // Moves the broad-phase proxies to the new shape.
    b2Body* body = c->body->b2;
    // The pose itself stays the same. Box2D forbids this call while the world is stepping, so it
    // cannot be made from a contact callback.
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

}  // namespace eng::detail
