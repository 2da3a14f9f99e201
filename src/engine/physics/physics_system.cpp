/*
 * Moves the bodies through one fixed step and keeps their transforms, records and Box2D bodies in
 * agreement. PreStep takes in settings-driven changes and transforms moved by code, applies forces
 * and requested moves, and integrates the light bodies; Box2D then steps the solver bodies.
 * PostStep reads those back, places the colliders with the bounds of their motion, and writes the
 * transforms. The contact finder works from these placements, and the events go out last. The
 * order matters: each stage relies on the start pose, the moved flag or the synced pose left by
 * the one before.
 */
#include "engine/physics/physics_system.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/physics_settings.h"
#include "engine/physics/detail/physics_system_impl.h"
#include "engine/physics/detail/shape_tests.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

namespace eng {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ShapeBounds;

namespace {
ORB_RESET_BY("World: the physics system clears it when it goes");
PhysicsSystem* g_system = nullptr;
}  // namespace

// --- the system --------------------------------------------------------------------------

PhysicsSystem& PhysicsSystem::Instance() {
    if (!g_system) {
        // Never destroyed: components freed at exit still call into it.
        g_system = new PhysicsSystem();
        World::Get().AddSystem(g_system);
    }
    return *g_system;
}

bool PhysicsSystem::Exists() {
    return g_system != nullptr;
}

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep() {
    impl_->Step(Time::fixedDeltaTime());
}

void PhysicsSystem::OnComponentDestroyed(Component* component) {
    // The components let go of their records in OnDestroy; this catches one that never woke.
    if (auto* rb = dynamic_cast<Rigidbody2D*>(component)) {
        impl_->registry.ReleaseBody(rb);
    } else if (auto* col = dynamic_cast<Collider2D*>(component)) {
        impl_->registry.ReleaseCollider(col);
    }
}

size_t PhysicsSystem::bodyCount() const {
    return impl_->registry.liveBodyCount();
}

size_t PhysicsSystem::simulatedBodyCount() const {
    return impl_->registry.bodies().size();
}

size_t PhysicsSystem::lastStepEventCount() const {
    return impl_->events.lastDelivered();
}

float PhysicsSystem::maxSpeed() const {
    return Impl::MaxSpeed();
}

// --- one step ----------------------------------------------------------------------------

PhysicsSystem::Impl::Impl() {
    registry.SetCallbacks(&events, &filter);
}

// At a step of 0.02 s and Box2D's 2 units per step this gives 0.99 * 2 / 0.02 = 99 units/s.
// Without a positive step length it returns a number so large that it sets no practical limit.
float PhysicsSystem::Impl::MaxSpeed() {
    const float dt = Time::fixedDeltaTime();
    return dt > 0 ? kSpeedMargin * b2_maxTranslation / dt : 1e30f;
}

// Shortens v to maxSpeed and keeps its direction. Squared lengths are compared first, so the usual
// slow body costs no square root.
void PhysicsSystem::Impl::ClampSpeed(BodyRecord* b, b2Vec2& v, float maxSpeed) {
    const float squared = v.LengthSquared();
    if (squared <= maxSpeed * maxSpeed) return;
    const float speed = std::sqrt(squared);
    // NaN fails the comparison above and lands here, as does a length that overflowed; neither can
    // be scaled back, so the body is stopped.
    if (!std::isfinite(speed)) {
        v.SetZero();
    } else {
        v *= maxSpeed / speed;
    }
    if (b->warnedSpeed) return;
    // Set before the names are searched, so that this body skips the search from now on even if
    // another of its name was already reported.
    b->warnedSpeed = true;
    const std::string name = b->object ? b->object->name() : std::string("?");
    for (const std::string& n : warnedNames_) {
        if (n == name) return;
    }
    warnedNames_.push_back(name);
    Log::Warning("Rigidbody2D on \"" + name + "\": a speed of " + std::to_string(speed) +
                 " units/s is more than the physics allows; held at " + std::to_string(maxSpeed));
}

void PhysicsSystem::Impl::Step(float dt) {
    // The form !(dt > 0) also turns away NaN, and stepping_ turns away a call made from inside a
    // running step.
    if (!(dt > 0) || stepping_) return;
    stepping_ = true;
    registry.ResetWorldIfEmpty();
    if (registry.liveBodyCount() == 0) finder.Clear();
    SyncSettings();
    PreStep(dt);
    // Box2D passes over sleeping bodies and their contacts: with every body of its asleep and
    // nothing changed since its last step (of this length), a step would leave its world as is.
    if (anySolver_ &&
        (solverAwake_ || registry.solverChanges() != steppedChanges_ || dt != steppedDt_)) {
        b2World& world = registry.world();
        world.SetContinuousPhysics(anyContinuous_);
        // Eight velocity and three position iterations of Box2D's solver.
        world.Step(dt, 8, 3);
        // Taken before PostStep, so a change made there, such as a position lock putting a body
        // back, counts as new and makes Box2D run in the next step.
        steppedChanges_ = registry.solverChanges();
        steppedDt_ = dt;
    }
    PostStep();
    // Needs PostStep done: the finder tests the placements and swept boxes written there.
    finder.Find(registry.colliders(), events);
    stepping_ = false;
    // Comes after the poses, transforms and contacts are settled, so whoever receives an event
    // sees the finished step.
    events.Deliver();
}

void PhysicsSystem::Impl::SyncSettings() {
    const detail::PhysicsSettings& s = detail::Settings();
    gravity_ = detail::ToB2(s.gravity);
    // The numbers kept here start at 0 and those of the settings at 1, so the first step takes in
    // both gravity and matrix.
    if (s.gravityVersion != gravityVersion_) {
        gravityVersion_ = s.gravityVersion;
        registry.world().SetGravity(detail::ToB2(s.gravity));
        registry.SolverTouched();
    }
    if (s.matrixVersion != matrixVersion_) {
        matrixVersion_ = s.matrixVersion;
        // The masks come first, so that the dynamic bodies are resolved against the new matrix.
        registry.UpdateMasks(matrixVersion_);
        registry.ResolveAllDynamic();
    }
}

void PhysicsSystem::Impl::PreStep(float dt) {
    anySolver_ = anyContinuous_ = solverAwake_ = false;
    if (registry.staticVersion() != staticVersion_) {
        staticVersion_ = registry.staticVersion();
        registry.ResolveAllDynamic();
    }
    const float maxSpeed = MaxSpeed();
    const auto& bodies = registry.bodies();
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyRecord* b = bodies[i];
        b->moved = false;
        // Done before anything below looks at b->b2, since it settles whether this is a solver
        // body or a light one.
        if (b->modeDirty) registry.ResolveMode(b);
        // Moved by code since the last step: the transform wins.
        const Vec3 p = detail::WorldPosition(b->object);
        const float r = detail::WorldRotation(b->object);
        // An exact comparison works because WriteTransform stores the very values it wrote or read
        // back; a difference means other code moved the object.
        if (p != b->syncedPos || r != b->syncedRot) {
            b->pos.Set(p.x, p.y);
            b->angle = r * kDeg2Rad;
            b->q.Set(b->angle);
            b->syncedPos = p;
            b->syncedRot = r;
            // The pose came from the transform, so it is marked as synced; otherwise
            // WriteTransform would write it straight back.
            b->syncedBodyPos = b->pos;
            b->syncedAngle = b->angle;
            b->moved = true;
            if (b->b2) {
                b->b2->SetTransform(b->pos, b->angle);
                // SetTransform leaves a sleeping body asleep, and it would then not react to its
                // new surroundings.
                b->b2->SetAwake(true);
                registry.SolverTouched();
            }
        }
        for (ColliderRecord* c : b->colliders) {
            // Runs before the mass check so that a mass marked dirty by a changed scale is worked
            // out in this same step.
            if (c->simulated()) registry.CheckScale(c);
        }
        if (b->massDirty) registry.UpdateMass(b);
        if (b->b2) {
            anySolver_ = true;
            anyContinuous_ = anyContinuous_ || b->continuous;
        }
        if (b->isStatic()) {
            // With the start equal to the present pose, a static body moved by code is placed anew
            // without a sweep from its old place.
            b->startPos = b->pos;
            b->startAngle = b->angle;
            continue;
        }
        // Most bodies have nothing to apply (velocities were checked when they were set; rotation
        // locks are Box2D's fixed rotation or the light integration's).
        if (b->force.x != 0 || b->force.y != 0 || b->torque != 0 || b->hasMove || b->hasMoveAngle ||
            HasFlag(b->constraints, RigidbodyConstraints2D::FreezePosition)) {
            ApplyMotion(b, dt, maxSpeed);
        }
        // Taken after jumps by code or by ApplyMotion, so these are not swept as motion.
        // ReadSolverBody also puts locked axes back to this position.
        b->startPos = b->pos;
        b->startAngle = b->angle;
        if (!b->b2) {
            IntegrateLight(b, dt, maxSpeed);
        } else if (b->b2->IsAwake()) {
            // Asked after ApplyMotion, because a new velocity there can wake the body.
            solverAwake_ = true;
        }
    }
}

// Works on copies of the velocities, from Box2D for a solver body and from the record for a light
// one, and stores the result in the same place. A force acts as a change of speed: 10 on a mass of
// 2 over 0.02 s adds 0.1 units/s.
void PhysicsSystem::Impl::ApplyMotion(BodyRecord* b, float dt, float maxSpeed) {
    b2Vec2 v = b->b2 ? b->b2->GetLinearVelocity() : b->vel;
    float w = b->b2 ? b->b2->GetAngularVelocity() : b->angVel;
    const b2Vec2 v0 = v;
    const float w0 = w;
    if (b->isDynamic()) {
        v += (dt * b->invMass) * b->force;
        w += dt * b->invInertia * b->torque;
    }
    // Cleared for bodies that are not dynamic too, so a force given to one does not wait for a
    // later change of type.
    b->force.SetZero();
    b->torque = 0;
    if (b->hasMove || b->hasMoveAngle) {
        // A requested move borrows the velocity for one step. The real one, with this step's force
        // already in it, is kept here and PostStep puts it back.
        b->savedVel = v;
        b->savedAngVel = w;
        b->restoreVelocity = true;
    }
    if (b->hasMove) {
        b->hasMove = false;
        const b2Vec2 d = b->moveTarget - b->pos;
        if (d.Length() > kSpeedMargin * b2_maxTranslation) {
            // Too far for one step: jump there.
            b->pos = b->moveTarget;
            b->moved = true;
            if (b->b2) {
                b->b2->SetTransform(b->pos, b->angle);
                registry.SolverTouched();
            }
            v.SetZero();
        } else {
            // The velocity that covers the way in one step: 0.5 units in 0.02 s needs 25 units/s.
            // Moving this way, rather than jumping, lets contacts on the path be found.
            v = (1.0f / dt) * d;
        }
    }
    if (b->hasMoveAngle) {
        b->hasMoveAngle = false;
        w = (b->moveAngle - b->angle) / dt;
    }
    // The locks follow the moves so that they also cancel velocity a move has just asked for.
    if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezeRotation)) w = 0;
    ClampSpeed(b, v, maxSpeed);
    if (b->b2) {
        // Written only when changed: setting a nonzero velocity restarts Box2D's sleep timer, and
        // bodies with a position lock pass here every step.
        if (v != v0) b->b2->SetLinearVelocity(v);
        if (w != w0) b->b2->SetAngularVelocity(w);
    } else {
        b->vel = v;
        b->angVel = w;
    }
}

// Updates the velocity first and moves with the new one. From rest under gravity -9.81 at 0.02 s,
// v.y becomes -0.1962 and the body drops about 0.0039 units. Kinematic bodies skip gravity,
// damping and locks here and simply follow their velocity.
void PhysicsSystem::Impl::IntegrateLight(BodyRecord* b, float dt, float maxSpeed) {
    b2Vec2 v = b->vel;
    float w = b->angVel;
    if (b->isDynamic()) {
        v += (dt * b->gravityScale) * gravity_;
        // Undamped bodies (most bullets), and bodies that do not turn, skip the divisions.
        if (b->linearDamping != 0) v *= 1.0f / (1.0f + dt * b->linearDamping);
        // Dividing by 1 + dt * damping slows the turn without ever reversing it, however large a
        // positive damping is: 5 at 0.02 s leaves 1 / 1.1, about 91%.
        if (b->angularDamping != 0 && w != 0) w *= 1.0f / (1.0f + dt * b->angularDamping);
        // Needed again although ApplyMotion has its own locks, because gravity has been added
        // since.
        if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezeRotation)) w = 0;
        // Gravity alone may pass the limit; hold it there quietly, as Box2D does.
        const float squared = v.LengthSquared();
        if (squared > maxSpeed * maxSpeed) v *= maxSpeed / std::sqrt(squared);
    }
    b->vel = v;
    b->angVel = w;
    if (v.x != 0 || v.y != 0) {
        b->pos += dt * v;
        b->moved = true;
    }
    if (w != 0) {
        b->angle += dt * w;
        b->q.Set(b->angle);
        b->moved = true;
    }
}

void PhysicsSystem::Impl::PostStep() {
    for (BodyRecord* b : registry.bodies()) {
        // Static solver bodies are not moved by Box2D, so there is nothing to read back.
        if (b2Body* body = b->b2; body && b->isDynamic()) ReadSolverBody(b);
        // Waits until the borrowed velocity has done its work, in Box2D's step or in
        // IntegrateLight.
        if (b->restoreVelocity) {
            b->restoreVelocity = false;
            if (b->b2) {
                b->b2->SetLinearVelocity(b->savedVel);
                b->b2->SetAngularVelocity(b->savedAngVel);
            } else {
                b->vel = b->savedVel;
                b->angVel = b->savedAngVel;
            }
        }
        for (ColliderRecord* c : b->colliders) {
            if (c->simulated()) PlaceCollider(c);
        }
        // A static body takes its pose from the transform and does not write it; its colliders
        // were still placed above if it moved.
        if (b->moved && !b->isStatic()) WriteTransform(b);
    }
}

void PhysicsSystem::Impl::ReadSolverBody(BodyRecord* b) {
    b2Body* body = b->b2;
    const b2Vec2 p = body->GetPosition();
    const float a = body->GetAngle();
    // The flag is raised here but not lowered, since a jump in PreStep may already have set it. A
    // body at rest keeps it false and skips placing and writing.
    if (p != b->pos || a != b->angle) {
        b->pos = p;
        b->angle = a;
        b->q = body->GetTransform().q;
        b->moved = true;
    }
    // Position locks: Box2D has none, so put the body back on its line.
    const bool lockX = HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionX);
    const bool lockY = HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionY);
    if ((lockX && b->pos.x != b->startPos.x) || (lockY && b->pos.y != b->startPos.y)) {
        // Only the locked axis goes back to the start of the step; motion along the free one
        // stays. Its velocity is cleared as well, or the body would push against the lock again.
        if (lockX) b->pos.x = b->startPos.x;
        if (lockY) b->pos.y = b->startPos.y;
        b2Vec2 v = body->GetLinearVelocity();
        if (lockX) v.x = 0;
        if (lockY) v.y = 0;
        body->SetTransform(b->pos, b->angle);
        body->SetLinearVelocity(v);
        registry.SolverTouched();
    }
}

void PhysicsSystem::Impl::PlaceCollider(ColliderRecord* c) {
    const BodyRecord* b = c->body;
    if (!b->moved) {
        // The body stood still, but the box may still cover the motion of the step before. It is
        // shrunk once, and later steps at rest return at once.
        if (c->swept) {
            c->startXf = c->xf;
            c->aabb = ShapeBounds(*c, c->xf);
            c->swept = false;
        }
        return;
    }
    c->xf = b->xf();
    c->aabb = ShapeBounds(*c, c->xf);
    if (b->startAngle == b->angle) {
        // Moved without turning: the box at the start is this one, shifted back.
        const b2Vec2 back = b->startPos - b->pos;
        c->startXf.p = b->startPos;
        c->startXf.q = c->xf.q;
        c->swept = back.x != 0 || back.y != 0;
        // For a box 1 wide that went from x = 0 to x = 1, back.x is -1 and the bounds 0.5 to 1.5
        // widen to -0.5 to 1.5.
        c->aabb.lowerBound = b2Min(c->aabb.lowerBound, c->aabb.lowerBound + back);
        c->aabb.upperBound = b2Max(c->aabb.upperBound, c->aabb.upperBound + back);
    } else {
        c->startXf.Set(b->startPos, b->startAngle);
        // After a turn the start bounds have another size, so they are computed afresh rather than
        // shifted.
        c->aabb.Combine(ShapeBounds(*c, c->startXf));
        c->swept = true;
    }
}

// Writes position and rotation separately, each only if it differs from the last synced value, and
// records the result so that PreStep does not take it for a move by code.
void PhysicsSystem::Impl::WriteTransform(BodyRecord* b) {
    Transform& t = b->object->transform();
    const bool root = b->object->parent() == nullptr;
    if (b->pos != b->syncedBodyPos) {
        // The simulation has no z, so the object's last known depth is carried over.
        const Vec3 p{b->pos.x, b->pos.y, b->syncedPos.z};
        t.SetPosition(p);
        b->syncedBodyPos = b->pos;
        // Under a parent the world position goes through the local one and may come back slightly
        // rounded, so the value read back is stored.
        b->syncedPos = root ? p : t.position();
    }
    if (b->angle != b->syncedAngle) {
        const float degrees = b->angle / kDeg2Rad;
        t.SetRotation(degrees);
        b->syncedAngle = b->angle;
        b->syncedRot = root ? degrees : t.rotation();
    }
}

}  // namespace eng
