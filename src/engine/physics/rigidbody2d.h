#pragma once
// A body the physics moves: dynamic (gravity, forces, contacts), kinematic (its velocity or its
// transform only) or static. The object's Transform and the body are kept in step: a transform
// moved by code moves the body before the next step, and the step moves the transform after it.
// The body takes part while the component is enabled and its object is active.
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace eng {

class Rigidbody2D final : public Component {
    ORB_COMPONENT(Rigidbody2D)
  public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// Data: "bodyType" ("dynamic" | "kinematic" | "static"), "mass", "gravityScale", "drag",
    /// "angularDrag", "freezeRotation", "freezePositionX", "freezePositionY",
    /// "collisionDetection" ("discrete" | "continuous").
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Kind of body; may be switched at any time (static stops it).
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    /// Linear velocity in world units per second; held under the engine's speed cap.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Angular velocity in degrees per second (counter-clockwise positive).
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Pushes a dynamic body: Force acts over the next step, Impulse changes velocity now.
    /// Kinematic and static bodies ignore forces.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Turning push in the same two modes (torque in mass × units² per second²).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Multiplier of the world's gravity for this body (dynamic only).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Mass of a dynamic body (default 1), whatever its colliders' sizes.
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Linear drag: velocity shrinks by 1 / (1 + step × drag) each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// Position and rotation constraints (freeze x, freeze y, freeze rotation).
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D c);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    /// Whether fast motion is swept (see CollisionDetectionMode2D).
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    /// World position of the body (the object's position); setting it teleports the body.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    /// World rotation in degrees; setting it turns the body at once.
    float rotation() const;
    void SetRotation(float degrees);
    /// Moves the body to p during the next step, sweeping its contacts on the way (for
    /// kinematic bodies; a dynamic body is set moving towards p for that step).
    void MovePosition(Vec2 p);
    /// Turns the body to the angle during the next step.
    void MoveRotation(float degrees);

    /// Taking part in the simulation now (enabled and active).
    bool simulated() const;
    /// Not moving and left out of the solver until something touches it.
    bool IsSleeping() const;
    void WakeUp();

  private:
    friend class PhysicsSystem;
    friend struct detail::BodyRecord;
    friend class detail::BodyRegistry;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    detail::BodyRecord* record_ = nullptr;  // owned by the PhysicsSystem
};

}  // namespace eng
