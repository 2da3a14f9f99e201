/*
 * Keeps a body's settings in the component and passes them on to the simulation's record of it,
 * `record_`. Setting changes are stored in fields first and reported through BodySettingsChanged
 * only when a record exists, so they also work without one. Velocities, forces and move targets
 * live in the record, so without it those calls do nothing. The record may have no Box2D body
 * (`b2` null); velocities are then read from and written to the record itself. Angles are degrees
 * in this interface and radians in the record. Position and rotation go through the Transform.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/detail/physics_system_impl.h"
#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(Rigidbody2D);

namespace {

detail::BodyRegistry& Registry() {
    return PhysicsSystem::Instance().impl().registry;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Registry() goes through Instance(), which would create the physics system anew; the Exists()
    // test keeps a late destruction from doing that.
    if (record_ && PhysicsSystem::Exists()) Registry().ReleaseBody(this);
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    v.Enum("bodyType", bodyType_, {{"dynamic", 0}, {"kinematic", 1}, {"static", 2}});
    v.Field("mass", mass_);
    v.Field("gravityScale", gravityScale_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    // The flags are unpacked into three bools, offered to the visitor, then packed again, so the
    // same code serves a visitor that reads and one that writes. Rotation and x frozen, for
    // example, pack to 4 | 1 = 5.
    bool freezeRot = HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    bool freezeX = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool freezeY = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY);
    v.Field("freezeRotation", freezeRot);
    v.Field("freezePositionX", freezeX);
    v.Field("freezePositionY", freezeY);
    auto c = RigidbodyConstraints2D::None;
    if (freezeRot) c = c | RigidbodyConstraints2D::FreezeRotation;
    if (freezeX) c = c | RigidbodyConstraints2D::FreezePositionX;
    if (freezeY) c = c | RigidbodyConstraints2D::FreezePositionY;
    constraints_ = c;
    v.Enum("collisionDetection", collisionDetection_, {{"discrete", 0}, {"continuous", 1}});
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // replaced too.
    if (!(mass_ > 0)) {
        Log::Error("Rigidbody2D: mass must be above 0; 1 is used");
        mass_ = 1;
    }
    if (record_) Registry().BodySettingsChanged(record_);
}

void Rigidbody2D::Awake() {
    // Called for its effect alone: first use creates the system and adds it to the World.
    PhysicsSystem::Instance();
}

void Rigidbody2D::OnEnable() {
    Registry().EnableBody(this);
}

void Rigidbody2D::OnDisable() {
    if (record_) Registry().DisableBody(this);
}

void Rigidbody2D::OnDestroy() {
    if (record_) Registry().ReleaseBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (record_) Registry().BodySettingsChanged(record_);
}

Vec2 Rigidbody2D::velocity() const {
    if (!record_) return {};
    if (record_->b2) return detail::FromB2(record_->b2->GetLinearVelocity());
    return detail::FromB2(record_->vel);
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!record_ || bodyType_ == RigidbodyType2D::Static) return;
    if (!Finite(v)) {
        Log::Error("Rigidbody2D on \"" + gameObject()->name() + "\": velocity must be finite");
        return;
    }
    b2Vec2 bv = detail::ToB2(v);
    auto& impl = PhysicsSystem::Instance().impl();
    // The cap comes before the branch, so a velocity kept in the record is held to the same limit
    // as one given to a live body.
    impl.ClampSpeed(record_, bv, PhysicsSystem::Impl::MaxSpeed());
    if (record_->b2) {
        record_->b2->SetLinearVelocity(bv);
    } else {
        record_->vel = bv;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (!record_) return 0;
    const float w = record_->b2 ? record_->b2->GetAngularVelocity() : record_->angVel;
    return w / kDeg2Rad;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!record_ || bodyType_ == RigidbodyType2D::Static || !std::isfinite(degreesPerSecond))
        return;
    if (freezeRotation()) return;
    const float w = degreesPerSecond * kDeg2Rad;
    if (record_->b2) {
        record_->b2->SetAngularVelocity(w);
    } else {
        record_->angVel = w;
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!record_ || bodyType_ != RigidbodyType2D::Dynamic || !Finite(force)) return;
    if (mode == ForceMode2D::Force) {
        // Forces add up in the record, so several calls before a step act together.
        record_->force += detail::ToB2(force);
    } else {
        // An impulse of 10 with an `invMass` of 0.5 adds 5 units per second. Going through
        // SetVelocity applies the finite check and the speed cap.
        SetVelocity(velocity() + force * record_->invMass);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!record_ || bodyType_ != RigidbodyType2D::Dynamic || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Force) {
        record_->torque += torque;
    } else {
        // Torque times `invInertia` is in radians per second, and the setter takes degrees: 2 ×
        // 0.5 adds 1 radian, about 57.3 degrees per second.
        SetAngularVelocity(angularVelocity() + torque * record_->invInertia / kDeg2Rad);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = std::isfinite(scale) ? scale : 1.0f;
    if (record_) Registry().BodySettingsChanged(record_);
}

void Rigidbody2D::SetMass(float mass) {
    // A refused mass leaves the old one in place, whereas the gravity and drag setters replace a
    // non-finite value with a default.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigidbody2D on \"" + gameObject()->name() + "\": mass must be above 0");
        return;
    }
    mass_ = mass;
    if (record_) Registry().BodySettingsChanged(record_);
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative drag would speed the body up, so it becomes 0, as does a non-finite one.
    drag_ = std::isfinite(drag) ? std::fmax(drag, 0.0f) : 0.0f;
    if (record_) Registry().BodySettingsChanged(record_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::fmax(drag, 0.0f) : 0.0f;
    if (record_) Registry().BodySettingsChanged(record_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (!record_) return;
    if (HasFlag(c, RigidbodyConstraints2D::FreezeRotation)) SetAngularVelocity(0);
    Registry().BodySettingsChanged(record_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // 3 is the two position bits, so the mask clears only the rotation bit: FreezeAll (7) & 3
    // leaves FreezePosition (3).
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & static_cast<RigidbodyConstraints2D>(3));
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (record_) Registry().BodySettingsChanged(record_);
}

Vec2 Rigidbody2D::position() const {
    return transform().position().xy();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!Finite(p)) return;
    // The object's z is read back and kept, since the physics works in x and y only.
    const Vec3 at = transform().position();
    transform().SetPosition({p.x, p.y, at.z});
}

float Rigidbody2D::rotation() const {
    return transform().rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (std::isfinite(degrees)) transform().SetRotation(degrees);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!record_ || !Finite(p)) return;
    // Only notes the target; nothing moves here, and a later call before the step replaces it.
    record_->hasMove = true;
    record_->moveTarget = detail::ToB2(p);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!record_ || !std::isfinite(degrees)) return;
    record_->hasMoveAngle = true;
    record_->moveAngle = degrees * kDeg2Rad;
}

bool Rigidbody2D::simulated() const {
    return record_ && record_->enabled;
}

bool Rigidbody2D::IsSleeping() const {
    // A disabled body, or one without a Box2D body, counts as not sleeping.
    return record_ && record_->enabled && record_->b2 && !record_->b2->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (record_ && record_->b2) record_->b2->SetAwake(true);
}

}  // namespace eng
