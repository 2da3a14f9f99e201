#include "engine/physics/physics_system.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_system_impl.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

namespace eng {

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {
PhysicsSystem* g_system = nullptr;
}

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

float PhysicsSystem::Impl::MaxSpeed() {
    const float dt = Time::fixedDeltaTime();
    return dt > 0 ? kSpeedMargin * b2_maxTranslation / dt : 1e30f;
}

void PhysicsSystem::Impl::ClampSpeed(BodyRecord* b, b2Vec2& v, float maxSpeed) {
    const float speed = v.Length();
    if (!(speed > maxSpeed)) return;
    if (!std::isfinite(speed)) {
        v.SetZero();
    } else {
        v *= maxSpeed / speed;
    }
    if (b->warnedSpeed) return;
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
    if (!(dt > 0) || stepping_) return;
    stepping_ = true;
    registry.ResetWorldIfEmpty();
    if (registry.liveBodyCount() == 0) finder.Clear();
    SyncSettings();
    const float maxSpeed = MaxSpeed();
    PreStep(dt);
    IntegrateLight(dt, maxSpeed);
    if (anySolver_) {
        b2World& world = registry.world();
        world.SetContinuousPhysics(anyContinuous_);
        world.Step(dt, 8, 3);
    }
    PostStep();
    PlaceColliders();
    finder.Find(registry.colliders(), events);
    WriteTransforms();
    stepping_ = false;
    events.Deliver();
}

void PhysicsSystem::Impl::SyncSettings() {
    const detail::PhysicsSettings& s = detail::Settings();
    if (s.gravityVersion != gravityVersion_) {
        gravityVersion_ = s.gravityVersion;
        registry.world().SetGravity(detail::ToB2(s.gravity));
    }
    if (s.matrixVersion != matrixVersion_) {
        matrixVersion_ = s.matrixVersion;
        registry.UpdateMasks(matrixVersion_);
    }
}

void PhysicsSystem::Impl::PreStep(float dt) {
    anySolver_ = anyContinuous_ = false;
    const float maxSpeed = MaxSpeed();
    const auto& bodies = registry.bodies();
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyRecord* b = bodies[i];
        b->moved = false;
        if (b->modeDirty) registry.ResolveMode(b);
        // Moved by code since the last step: the transform wins.
        const Transform& t = b->object->transform();
        const Vec3 p = t.position();
        const float r = t.rotation();
        if (p != b->syncedPos || r != b->syncedRot) {
            b->pos.Set(p.x, p.y);
            b->angle = r * kDeg2Rad;
            b->q.Set(b->angle);
            b->syncedPos = p;
            b->syncedRot = r;
            b->syncedBodyPos = b->pos;
            b->syncedAngle = b->angle;
            b->moved = true;
            if (b->b2) {
                b->b2->SetTransform(b->pos, b->angle);
                b->b2->SetAwake(true);
            }
        }
        for (ColliderRecord* c : b->colliders) {
            if (c->simulated()) registry.CheckScale(c);
        }
        if (b->massDirty) registry.UpdateMass(b);
        if (b->b2) {
            anySolver_ = true;
            anyContinuous_ = anyContinuous_ || b->continuous;
        }
        if (!b->isStatic()) ApplyMotion(b, dt, maxSpeed);
        b->startPos = b->pos;
        b->startAngle = b->angle;
    }
}

void PhysicsSystem::Impl::ApplyMotion(BodyRecord* b, float dt, float maxSpeed) {
    b2Vec2 v = b->b2 ? b->b2->GetLinearVelocity() : b->vel;
    float w = b->b2 ? b->b2->GetAngularVelocity() : b->angVel;
    const b2Vec2 v0 = v;
    const float w0 = w;
    if (b->isDynamic()) {
        v += (dt * b->invMass) * b->force;
        w += dt * b->invInertia * b->torque;
    }
    b->force.SetZero();
    b->torque = 0;
    if (b->hasMove || b->hasMoveAngle) {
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
            if (b->b2) b->b2->SetTransform(b->pos, b->angle);
            v.SetZero();
        } else {
            v = (1.0f / dt) * d;
        }
    }
    if (b->hasMoveAngle) {
        b->hasMoveAngle = false;
        w = (b->moveAngle - b->angle) / dt;
    }
    if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezeRotation)) w = 0;
    ClampSpeed(b, v, maxSpeed);
    if (b->b2) {
        if (v != v0) b->b2->SetLinearVelocity(v);
        if (w != w0) b->b2->SetAngularVelocity(w);
    } else {
        b->vel = v;
        b->angVel = w;
    }
}

void PhysicsSystem::Impl::IntegrateLight(float dt, float maxSpeed) {
    const b2Vec2 g = detail::ToB2(detail::Settings().gravity);
    for (BodyRecord* b : registry.bodies()) {
        if (b->b2 || b->isStatic()) continue;
        b2Vec2 v = b->vel;
        float w = b->angVel;
        if (b->isDynamic()) {
            v += (dt * b->gravityScale) * g;
            v *= 1.0f / (1.0f + dt * b->linearDamping);
            w *= 1.0f / (1.0f + dt * b->angularDamping);
            if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            if (HasFlag(b->constraints, RigidbodyConstraints2D::FreezeRotation)) w = 0;
            // Gravity alone may pass the limit; hold it there quietly, as Box2D does.
            const float speed = v.Length();
            if (speed > maxSpeed) v *= maxSpeed / speed;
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
}

void PhysicsSystem::Impl::PostStep() {
    for (BodyRecord* b : registry.bodies()) {
        if (b2Body* body = b->b2; body && b->isDynamic()) {
            const b2Vec2 p = body->GetPosition();
            const float a = body->GetAngle();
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
                if (lockX) b->pos.x = b->startPos.x;
                if (lockY) b->pos.y = b->startPos.y;
                b2Vec2 v = body->GetLinearVelocity();
                if (lockX) v.x = 0;
                if (lockY) v.y = 0;
                body->SetTransform(b->pos, b->angle);
                body->SetLinearVelocity(v);
            }
        }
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
    }
}

void PhysicsSystem::Impl::PlaceColliders() {
    for (ColliderRecord* c : registry.colliders()) {
        const BodyRecord* b = c->body;
        if (!b->moved) {
            if (c->swept) {
                c->startXf = c->xf;
                c->shape()->ComputeAABB(&c->aabb, c->xf, 0);
                c->swept = false;
            }
            continue;
        }
        c->xf = b->xf();
        c->shape()->ComputeAABB(&c->aabb, c->xf, 0);
        if (b->startPos != b->pos || b->startAngle != b->angle) {
            c->startXf.Set(b->startPos, b->startAngle);
            b2AABB start;
            c->shape()->ComputeAABB(&start, c->startXf, 0);
            c->aabb.Combine(start);
            c->swept = true;
        } else {
            c->startXf = c->xf;
            c->swept = false;
        }
    }
}

void PhysicsSystem::Impl::WriteTransforms() {
    for (BodyRecord* b : registry.bodies()) {
        if (!b->moved || b->isStatic()) continue;
        Transform& t = b->object->transform();
        if (b->pos != b->syncedBodyPos) {
            t.SetPosition({b->pos.x, b->pos.y, b->syncedPos.z});
            b->syncedBodyPos = b->pos;
            b->syncedPos = t.position();
        }
        if (b->angle != b->syncedAngle) {
            t.SetRotation(b->angle / kDeg2Rad);
            b->syncedAngle = b->angle;
            b->syncedRot = t.rotation();
        }
    }
}

}  // namespace eng
