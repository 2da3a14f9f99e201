#pragma once
// Private to the physics room: what the simulation keeps for each Rigidbody2D and Collider2D.
// Light bodies (kinematic ones, and those without a solid collider) are moved and tested here;
// solver bodies (dynamic or static with a solid collider) are Box2D bodies that Box2D moves.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
}  // namespace eng

namespace eng::detail {

struct ColliderRecord;

struct BodyRecord {
    Rigidbody2D* rb = nullptr;        // nullptr: the implicit static body of one collider
    GameObject* object = nullptr;     // the object whose transform the body follows
    ColliderRecord* owner = nullptr;  // for an implicit static body: its collider
    RigidbodyType2D type = RigidbodyType2D::Static;
    bool enabled = false;   // taking part in the simulation
    bool modeDirty = true;  // whether it should be a solver body must be worked out again
    bool massDirty = true;
    bool moved = true;  // pose changed in this step (colliders need new transforms)
    bool continuous = false;
    bool warnedSpeed = false;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    int index = -1;  // slot in the system's list of enabled bodies
    b2Body* b2 = nullptr;

    // Pose and motion. For light bodies these are the truth; for solver bodies they are copied
    // from Box2D after each step.
    b2Vec2 pos{0, 0};
    float angle = 0;
    b2Rot q{0.0f};
    b2Vec2 startPos{0, 0};  // at the start of the step, for sweeps and position locks
    float startAngle = 0;
    b2Vec2 vel{0, 0};
    float angVel = 0;
    b2Vec2 force{0, 0};  // to act over the next step
    float torque = 0;
    bool hasMove = false, hasMoveAngle = false;
    b2Vec2 moveTarget{0, 0};
    float moveAngle = 0;
    bool restoreVelocity = false;
    b2Vec2 savedVel{0, 0};
    float savedAngVel = 0;

    // Dynamics of a light body.
    float gravityScale = 1, linearDamping = 0, angularDamping = 0.05f;
    float mass = 1, invMass = 1, invInertia = 1;

    // The transform as it was last read or written, to notice moves by code, and the pose it
    // was synced with, to write only what the step changed.
    Vec3 syncedPos{};
    float syncedRot = 0;
    b2Vec2 syncedBodyPos{0, 0};
    float syncedAngle = 0;

    std::vector<ColliderRecord*> colliders;  // attached colliders, enabled or not

    bool isStatic() const { return type == RigidbodyType2D::Static; }
    bool isDynamic() const { return type == RigidbodyType2D::Dynamic; }
    bool isKinematic() const { return type == RigidbodyType2D::Kinematic; }
    b2Transform xf() const { return b2Transform(pos, q); }
};

struct ColliderRecord {
    Collider2D* owner = nullptr;
    GameObject* object = nullptr;   // the owner's object (read every step, kept at hand)
    BodyRecord* body = nullptr;     // the body it is attached to
    BodyRecord* ownBody = nullptr;  // its implicit static body, kept for reuse
    uint32_t id = 0;                // new each time it joins the simulation; 0 while it is out
    int index = -1;                 // slot in the system's list of simulated colliders
    bool attached = false;
    bool trigger = false;
    int8_t countedStaticLayer = -1;  // the layer it counts as a static solid shape on, or -1
    bool isCircle = true;
    bool localIdentity = true;  // on the body's own object, no offset to apply

    // Shape in body space; the box has no skin here (the solver's copy gets Box2D's skin).
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Vec2 boxCenter{0, 0};  // the box in body space, for the closed-form tests
    b2Rot boxRot{0.0f};
    b2Vec2 boxHalf{0, 0};
    b2Vec2 localPos{0, 0};  // the collider object's place relative to the body
    float localAngle = 0;
    Vec3 builtScale{0, 0, 0};  // lossy scale the shape was built for
    b2MassData mass{};         // the shape's mass at density 1, while massKnown
    bool massKnown = false;
    b2Fixture* fixture = nullptr;

    uint32_t layerBit = 1;
    uint32_t mask = kAllLayers;
    uint32_t maskVersion = 0;

    // World placement after the last step (and at its start, for sweeps).
    b2Transform xf{b2Vec2_zero, b2Rot(0.0f)};
    b2Transform startXf{b2Vec2_zero, b2Rot(0.0f)};
    b2AABB aabb{b2Vec2_zero, b2Vec2_zero};  // swept over the step
    bool swept = false;                     // aabb covers a motion (startXf differs from xf)

    const b2Shape* shape() const {
        return isCircle ? static_cast<const b2Shape*>(&circle)
                        : static_cast<const b2Shape*>(&polygon);
    }
    b2Shape* shape() {
        return isCircle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&polygon);
    }
    bool simulated() const { return id != 0; }
};

// World pose of an object; a root object's local values are its world values (the common case,
// read without walking the parents).
inline Vec3 WorldPosition(const GameObject* go) {
    return go->parent() ? go->transform().position() : go->transform().localPosition();
}
inline float WorldRotation(const GameObject* go) {
    return go->parent() ? go->transform().rotation() : go->transform().localRotation();
}
inline Vec3 WorldScale(const GameObject* go) {
    return go->parent() ? go->transform().lossyScale() : go->transform().localScale();
}

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace eng::detail
