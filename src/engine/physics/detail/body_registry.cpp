/*
 * Keeps the records behind rigid bodies and colliders and decides which bodies also get a Box2D
 * body. A collider attaches to the nearest Rigidbody2D upwards or else to a static body record of
 * its own; Join then brings it into the simulation, and Leave followed by Detach takes it out
 * again. These steps mark the body with massDirty or modeDirty, which UpdateMass and ResolveMode
 * clear. Released records go to free lists for reuse, and liveBodies_ counts the body records in
 * use.
 */
#include "engine/physics/detail/body_registry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <typeinfo>

#include "engine/physics/collider2d.h"
#include "engine/physics/detail/collider_shape.h"
#include "engine/physics/detail/physics_settings.h"
#include "engine/physics/detail/shape_tests.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

namespace eng::detail {
namespace {

b2Vec2 Gravity() {
    return ToB2(Settings().gravity);
}

// Removes item in constant time by moving the last element into its place: removing A from A, B, C
// leaves C, B with C's index now 0. The check on index makes a second removal do nothing.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
    const int i = item->index;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != item) return;
    list[i] = list.back();
    list[i]->index = i;
    list.pop_back();
    // This comes last because an item at the end of the list has just been given its old index
    // again.
    item->index = -1;
}

}  // namespace

BodyRegistry::BodyRegistry() : world_(std::make_unique<b2World>(Gravity())) {}

BodyRegistry::~BodyRegistry() = default;

void BodyRegistry::SetCallbacks(b2ContactListener* listener, b2ContactFilter* filter) {
    // Both pointers are kept because ResetWorldIfEmpty has to install them in each new world.
    listener_ = listener;
    filter_ = filter;
    world_->SetContactListener(listener);
    world_->SetContactFilter(filter);
}

void BodyRegistry::ResetWorldIfEmpty() {
    // A live record may still point to a Box2D body in the old world, so the world is replaced
    // only when no records are in use, and only if it ever held a body.
    if (!worldUsed_ || liveBodies_ != 0) return;
    world_ = std::make_unique<b2World>(Gravity());
    world_->SetContactListener(listener_);
    world_->SetContactFilter(filter_);
    worldUsed_ = false;
    SolverTouched();
}

// --- records -----------------------------------------------------------------------------

BodyRecord* BodyRegistry::NewBody() {
    BodyRecord* b;
    if (!freeBodies_.empty()) {
        b = freeBodies_.back();
        freeBodies_.pop_back();
        // The record is rebuilt in place so that no field survives from its last use; only the
        // vector's storage is carried over, to save an allocation.
        std::vector<ColliderRecord*> keep = std::move(b->colliders);
        b->~BodyRecord();
        new (b) BodyRecord();
        keep.clear();
        b->colliders = std::move(keep);
    } else {
        // The store holds pointers, so records keep their address when it grows and others can
        // refer to them directly.
        bodyStore_.push_back(std::make_unique<BodyRecord>());
        b = bodyStore_.back().get();
    }
    ++liveBodies_;
    return b;
}

ColliderRecord* BodyRegistry::NewCollider() {
    if (!freeColliders_.empty()) {
        ColliderRecord* c = freeColliders_.back();
        freeColliders_.pop_back();
        c->~ColliderRecord();
        new (c) ColliderRecord();
        return c;
    }
    colliderStore_.push_back(std::make_unique<ColliderRecord>());
    return colliderStore_.back().get();
}

// Searches go first and then its parents. exclude lets ReleaseBody pass over a component that may
// still be listed on its object.
Rigidbody2D* BodyRegistry::FindRigidbody(GameObject* go, const Rigidbody2D* exclude) const {
    for (GameObject* g = go; g; g = g->parent()) {
        for (const auto& comp : g->components()) {
            // The class is final: its own type is the only one to look for, cheaper to compare
            // than a cast that searches the class tree of every component.
            if (typeid(*comp) != typeid(Rigidbody2D)) continue;
            auto* rb = static_cast<Rigidbody2D*>(comp.get());
            if (rb != exclude) return rb;
        }
    }
    return nullptr;
}

// Makes the transform's pose the current, start and last synced pose at once, so the body shows no
// motion from wherever it was before. A rotation of 90 degrees is kept as 90 in syncedRot and as
// about 1.571 radians in angle.
void BodyRegistry::ReadPoseFromTransform(BodyRecord* b) {
    const Transform& t = b->object->transform();
    const Vec3 p = t.position();
    const float r = t.rotation();
    b->pos.Set(p.x, p.y);
    b->angle = r * kDeg2Rad;
    b->q.Set(b->angle);
    b->startPos = b->pos;
    b->startAngle = b->angle;
    b->syncedPos = p;
    b->syncedRot = r;
    b->syncedBodyPos = b->pos;
    b->syncedAngle = b->angle;
}

void BodyRegistry::AddBody(BodyRecord* b) {
    b->enabled = true;
    b->index = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
}

void BodyRegistry::RemoveBody(BodyRecord* b) {
    SwapRemove(bodies_, b);
    b->enabled = false;
}

// --- bodies ------------------------------------------------------------------------------

BodyRecord* BodyRegistry::BodyFor(Rigidbody2D* rb) {
    // The record is made on first use, by EnableBody or by a collider that attaches earlier. In
    // the second case it stays disabled until EnableBody runs.
    if (rb->record_) return rb->record_;
    BodyRecord* b = NewBody();
    b->rb = rb;
    b->object = rb->gameObject();
    rb->record_ = b;
    ReadPoseFromTransform(b);
    BodySettingsChanged(b);
    // Colliders below it that were static or belonged to a body further up move to it.
    for (const auto& slot : colliderStore_) {
        ColliderRecord* c = slot.get();
        // Released slots have no owner, and disabled colliders are not attached; the latter look
        // for their body when they are enabled.
        if (!c->owner || !c->attached || c->body == b) continue;
        if (FindRigidbody(c->owner->gameObject(), nullptr) != rb) continue;
        if (c->simulated()) Leave(c, false);
        // The fixture has to go before Detach, because DestroyFixture reaches the solver body
        // through c->body.
        DestroyFixture(c);
        BodyRecord* old = c->body;
        Detach(c);
        // The collider's own static body has just lost its collider. It leaves the simulation, but
        // the record stays with c for later use.
        if (old == c->ownBody && old->enabled) {
            RemoveBody(old);
            if (old->b2) old->b2->SetEnabled(false);
            SolverTouched();
        }
        // This only attaches; EnableBody joins the collider once the body is enabled.
        Attach(c, b);
    }
    return b;
}

void BodyRegistry::BodySettingsChanged(BodyRecord* b) {
    Rigidbody2D* rb = b->rb;
    if (!rb) return;
    const RigidbodyType2D oldType = b->type;
    b->type = rb->bodyType_;
    // A mass of zero or less becomes 0.0001, so the inverse mass stays finite.
    b->mass = rb->mass_ > 0 ? rb->mass_ : 1e-4f;
    b->gravityScale = rb->gravityScale_;
    // fmax also turns NaN into 0, since it returns the operand that is a number.
    b->linearDamping = std::fmax(rb->drag_, 0.0f);
    b->angularDamping = std::fmax(rb->angularDrag_, 0.0f);
    b->constraints = rb->constraints_;
    b->continuous = rb->collisionDetection_ == CollisionDetectionMode2D::Continuous;
    if (b->isStatic()) {
        b->vel.SetZero();
        b->angVel = 0;
    }
    if (b2Body* body = b->b2) {
        SolverTouched();
        body->SetGravityScale(b->gravityScale);
        body->SetLinearDamping(b->linearDamping);
        body->SetAngularDamping(b->angularDamping);
        body->SetFixedRotation(HasFlag(b->constraints, RigidbodyConstraints2D::FreezeRotation));
        body->SetBullet(b->continuous);
        if (b->isStatic()) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0);
        }
    }
    b->massDirty = true;
    // A new type changes whether the colliders count as static solids and whether the body needs a
    // solver body.
    if (oldType != b->type) {
        b->modeDirty = true;
        for (ColliderRecord* c : b->colliders) CountStatic(c);
    }
    // The mode goes first because it can create or replace the solver body whose mass is set next.
    // A disabled body keeps its flags until later.
    if (b->enabled && b->modeDirty) ResolveMode(b);
    if (b->enabled && b->massDirty) UpdateMass(b);
}

void BodyRegistry::EnableBody(Rigidbody2D* rb) {
    BodyRecord* b = BodyFor(rb);
    if (b->enabled) return;
    // The object may have moved while the body was out of the simulation.
    ReadPoseFromTransform(b);
    // A body coming back (a pooled object) starts at rest.
    b->vel.SetZero();
    b->angVel = 0;
    b->force.SetZero();
    b->torque = 0;
    b->hasMove = b->hasMoveAngle = b->restoreVelocity = false;
    AddBody(b);
    if (b2Body* body = b->b2) {
        SolverTouched();
        body->SetTransform(b->pos, b->angle);
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0);
        body->SetEnabled(true);
        body->SetAwake(true);
    }
    for (ColliderRecord* c : b->colliders) {
        // Joining again gives the collider a new id, so contacts from before the body was disabled
        // are not taken as continuing.
        if (!c->simulated()) Join(c);
    }
    b->modeDirty = true;
}

void BodyRegistry::DisableBody(Rigidbody2D* rb) {
    BodyRecord* b = rb->record_;
    if (!b || !b->enabled) return;
    for (ColliderRecord* c : b->colliders) {
        // The fixtures stay, because the solver body is only switched off below and EnableBody can
        // switch it on again without building them anew.
        if (c->simulated()) Leave(c, true);
    }
    RemoveBody(b);
    if (b->b2) {
        b->b2->SetEnabled(false);
        SolverTouched();
    }
    b->vel.SetZero();
    b->angVel = 0;
    b->force.SetZero();
    b->torque = 0;
}

void BodyRegistry::ReleaseBody(Rigidbody2D* rb) {
    BodyRecord* b = rb->record_;
    if (!b) return;
    DisableBody(rb);
    // Cleared only after DisableBody, which finds the record through this pointer.
    rb->record_ = nullptr;
    // Its colliders go to a body further up, or become static.
    while (!b->colliders.empty()) {
        // Detach removes c from this list, which is what ends the loop. Passing rb as the
        // exclusion keeps c from attaching to the body being released.
        ColliderRecord* c = b->colliders.back();
        DestroyFixture(c);
        Detach(c);
        AttachToOwner(c, rb);
    }
    DestroySolverBody(b);
    b->rb = nullptr;
    b->object = nullptr;
    freeBodies_.push_back(b);
    --liveBodies_;
}

void BodyRegistry::CreateSolverBody(BodyRecord* b) {
    b2BodyDef d;
    // Kinematic bodies do not get here: ResolveMode asks for a solver body only for static and
    // dynamic ones.
    d.type = b->isStatic() ? b2_staticBody : b2_dynamicBody;
    d.position = b->pos;
    d.angle = b->angle;
    d.linearVelocity = b->vel;
    d.angularVelocity = b->angVel;
    d.linearDamping = b->linearDamping;
    d.angularDamping = b->angularDamping;
    d.gravityScale = b->gravityScale;
    d.fixedRotation = HasFlag(b->constraints, RigidbodyConstraints2D::FreezeRotation);
    d.bullet = b->continuous;
    d.enabled = b->enabled;
    d.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->b2 = world_->CreateBody(&d);
    worldUsed_ = true;
    SolverTouched();
    for (ColliderRecord* c : b->colliders) {
        // Triggers get no fixture; their overlaps are found by ContactFinder.
        if (c->simulated() && !c->trigger) CreateColliderFixture(c);
    }
    // The new fixtures bring their own mass, so the body's set mass must be applied again.
    b->massDirty = true;
}

void BodyRegistry::DestroySolverBody(BodyRecord* b) {
    if (!b->b2) return;
    if (b->b2->GetType() == b2_dynamicBody) {
        // The velocity is copied back so that a dynamic body keeps moving after it loses its
        // solver body.
        b->vel = b->b2->GetLinearVelocity();
        b->angVel = b->b2->GetAngularVelocity();
    }
    // Destroying a Box2D body frees its fixtures as well, so these pointers would dangle.
    for (ColliderRecord* c : b->colliders) c->fixture = nullptr;
    world_->DestroyBody(b->b2);
    SolverTouched();
    b->b2 = nullptr;
}

void BodyRegistry::ResolveMode(BodyRecord* b) {
    if (!b->enabled) return;
    b->modeDirty = false;
    bool solid = false, restsOnStatic = false;
    for (ColliderRecord* c : b->colliders) {
        if (!c->simulated() || c->trigger) continue;
        solid = true;
        restsOnStatic = restsOnStatic || (c->mask & staticSolidMask_) != 0;
    }
    // A static body needs the solver as soon as it has a solid collider, a dynamic one only if
    // such a collider can meet a layer that holds static solids. With static solids on layers 0
    // and 3, a dynamic body whose mask covers only layer 2 stays out of Box2D, while one covering
    // 2 and 3 goes in.
    const bool want = solid && (b->isStatic() || (b->isDynamic() && restsOnStatic));
    if (want && !b->b2) {
        CreateSolverBody(b);
    } else if (!want && b->b2) {
        DestroySolverBody(b);
    }
    if (b->b2) {
        const b2BodyType t = b->isStatic() ? b2_staticBody : b2_dynamicBody;
        if (b->b2->GetType() != t) {
            SolverTouched();
            b->b2->SetType(t);
            // SetType recomputes the mass from the fixtures, which discards the one set by
            // UpdateMass.
            b->massDirty = true;
        }
    }
    if (b->massDirty) UpdateMass(b);
}

// A dynamic body's mode depends on staticSolidMask_, which other bodies change without setting
// this body's modeDirty, so the flag is not consulted here.
void BodyRegistry::ResolveAllDynamic() {
    for (BodyRecord* b : bodies_) {
        if (b->isDynamic()) ResolveMode(b);
    }
}

// Moves c's count to the layer on which it is now a static solid, or to none (-1). If c is the
// only one on layer 2 and moves to an empty layer 5, bit 2 is cleared, bit 5 is set and
// staticVersion_ rises once; with another collider left on layer 2, bit 2 stays. A repeated call
// changes nothing.
void BodyRegistry::CountStatic(ColliderRecord* c) {
    const bool counts =
        c->simulated() && !c->trigger && c->body && c->body->isStatic() && c->layerBit != 0;
    const int layer = counts ? std::countr_zero(c->layerBit) : -1;
    if (layer == c->countedStaticLayer) return;
    const uint32_t before = staticSolidMask_;
    if (c->countedStaticLayer >= 0 && --staticSolid_[c->countedStaticLayer] == 0) {
        staticSolidMask_ &= ~LayerBit(c->countedStaticLayer);
    }
    if (layer >= 0 && staticSolid_[layer]++ == 0) staticSolidMask_ |= LayerBit(layer);
    c->countedStaticLayer = static_cast<int8_t>(layer);
    if (staticSolidMask_ != before) ++staticVersion_;
}

void BodyRegistry::UpdateMass(BodyRecord* b) {
    b->massDirty = false;
    if (b->b2 && b->b2->GetType() == b2_dynamicBody) {
        SolverTouched();
        b->b2->ResetMassData();
        b2MassData md;
        b->b2->GetMassData(&md);
        if (md.mass > 0) {
            // Inertia is scaled before the mass is overwritten, as it needs the old value.
            // Fixtures with mass 4 and inertia 2 on a body of mass 1 give an inertia of 0.5.
            md.I *= b->mass / md.mass;
            md.mass = b->mass;
            b->b2->SetMassData(&md);
        }
    }
    UpdateLightMass(b);
}

void BodyRegistry::UpdateLightMass(BodyRecord* b) {
    b->invMass = b->mass > 0 ? 1.0f / b->mass : 0.0f;
    float shapeMass = 0, shapeInertia = 0;
    for (ColliderRecord* c : b->colliders) {
        if (!c->simulated()) continue;
        // The mass at density 1 is computed once and kept. The density cancels out below, where
        // only the ratio of inertia to mass counts.
        if (!c->massKnown) {
            c->shape()->ComputeMass(&c->mass, 1.0f);
            c->massKnown = true;
        }
        shapeMass += c->mass.mass;
        shapeInertia += c->mass.I;
    }
    // Shapes with mass 2 and inertia 1 on a body of mass 6 give 1 * 6 / 2 = 3. Without shapes the
    // body counts as a solid disc of radius 1.
    float inertia = shapeMass > 0 ? shapeInertia * b->mass / shapeMass : 0.5f * b->mass;
    const bool fixed = HasFlag(b->constraints, RigidbodyConstraints2D::FreezeRotation);
    // An inverse of 0 acts as infinite inertia, so torque cannot turn the body.
    b->invInertia = fixed || inertia <= 0 ? 0.0f : 1.0f / inertia;
}

// --- colliders ---------------------------------------------------------------------------

void BodyRegistry::EnableCollider(Collider2D* col) {
    ColliderRecord* c = col->record_;
    if (!c) {
        c = NewCollider();
        c->owner = col;
        c->object = col->gameObject();
        col->record_ = c;
    }
    // An attached collider is left alone, so enabling it twice does not list it twice.
    if (c->attached) return;
    AttachToOwner(c, nullptr);
}

void BodyRegistry::AttachToOwner(ColliderRecord* c, const Rigidbody2D* exclude) {
    GameObject* go = c->owner->gameObject();
    BodyRecord* b;
    if (Rigidbody2D* rb = FindRigidbody(go, exclude)) {
        b = BodyFor(rb);
    } else {
        // The own body is made once and kept while the collider is disabled, until ReleaseCollider
        // gives it back.
        if (!c->ownBody) {
            c->ownBody = NewBody();
            c->ownBody->owner = c;
        }
        b = c->ownBody;
        b->object = go;
        b->type = RigidbodyType2D::Static;
    }
    Attach(c, b);
    // No Rigidbody2D enables this body, so it happens here. The pose must be read before Join,
    // which places the shape by it.
    if (b == c->ownBody && !b->enabled) {
        ReadPoseFromTransform(b);
        AddBody(b);
        if (b->b2) {
            SolverTouched();
            b->b2->SetTransform(b->pos, b->angle);
            b->b2->SetEnabled(true);
        }
    }
    // Under a disabled body the collider stays attached but not simulated, and EnableBody joins it
    // later.
    if (b->enabled) Join(c);
    if (b == c->ownBody) ResolveMode(b);
}

void BodyRegistry::DisableCollider(Collider2D* col) {
    ColliderRecord* c = col->record_;
    if (!c || !c->attached) return;
    // Kept in a local because Detach clears c->body.
    BodyRecord* b = c->body;
    if (c->simulated()) Leave(c, false);
    DestroyFixture(c);
    Detach(c);
    if (b == c->ownBody && b->enabled) {
        RemoveBody(b);
        if (b->b2) {
            b->b2->SetEnabled(false);
            SolverTouched();
        }
    }
}

void BodyRegistry::ReleaseCollider(Collider2D* col) {
    ColliderRecord* c = col->record_;
    if (!c) return;
    DisableCollider(col);
    if (BodyRecord* own = c->ownBody) {
        // DisableCollider has already detached c, so the own body has no colliders left when it
        // goes to the free list.
        DestroySolverBody(own);
        own->object = nullptr;
        own->owner = nullptr;
        freeBodies_.push_back(own);
        --liveBodies_;
        c->ownBody = nullptr;
    }
    col->record_ = nullptr;
    c->owner = nullptr;
    c->object = nullptr;
    freeColliders_.push_back(c);
}

void BodyRegistry::Attach(ColliderRecord* c, BodyRecord* b) {
    c->body = b;
    c->attached = true;
    c->trigger = c->owner->isTrigger();
    b->colliders.push_back(c);
    BuildColliderShape(c);
    b->massDirty = true;
}

void BodyRegistry::Detach(ColliderRecord* c) {
    if (BodyRecord* b = c->body) {
        std::erase(b->colliders, c);
        b->massDirty = b->modeDirty = true;
    }
    c->body = nullptr;
    c->attached = false;
}

void BodyRegistry::Join(ColliderRecord* c) {
    // Leave uses 0 for a collider outside the simulation, so 0 is not given out as an id.
    if (nextId_ == 0) nextId_ = 1;
    // ContactFinder builds its pair keys from ids, so a fresh one makes each pair of this collider
    // count as new.
    c->id = nextId_++;
    c->index = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    c->trigger = c->owner->isTrigger();
    // The mask comes before CountStatic, which reads the layer bit set here.
    UpdateMask(c);
    PlaceCollider(c);
    CountStatic(c);
    BodyRecord* b = c->body;
    if (!c->trigger) {
        if (b->b2) {
            if (!c->fixture) {
                CreateColliderFixture(c);
                SolverTouched();
            }
        } else if (!b->isKinematic()) {
            // A first solid collider may call for a solver body; a kinematic body does not get one
            // in any case.
            b->modeDirty = true;
        }
    }
    b->massDirty = true;
}

void BodyRegistry::Leave(ColliderRecord* c, bool keepFixture) {
    // c leaves the list first, so that CountStatic sees it as no longer simulated and takes back
    // its layer count.
    SwapRemove(colliders_, c);
    c->id = 0;
    CountStatic(c);
    if (!keepFixture) DestroyFixture(c);
    if (c->body) c->body->massDirty = c->body->modeDirty = true;
}

void BodyRegistry::ColliderChanged(ColliderRecord* c) {
    if (!c->attached) return;
    const bool wasTrigger = c->trigger;
    BuildColliderShape(c);
    if (c->simulated()) {
        if (c->owner->isTrigger() != wasTrigger) {
            // A new kind of contact: leave and join again, so pairs begin anew.
            Leave(c, false);
            Join(c);
            // Settled at once, because the body may have lost its last solid collider or gained
            // its first.
            ResolveMode(c->body);
        } else {
            UpdateMask(c);
            // The layer may have changed, so the count follows the mask just updated.
            CountStatic(c);
            if (c->fixture) {
                UpdateColliderFixture(c);
                SolverTouched();
            }
            PlaceCollider(c);
        }
    }
    c->body->massDirty = true;
}

void BodyRegistry::PlaceCollider(ColliderRecord* c) {
    c->xf = c->body->xf();
    // The start pose equals the current one, so a collider that was just placed is not swept from
    // its old position.
    c->startXf = c->xf;
    c->aabb = ShapeBounds(*c, c->xf);
    c->swept = false;
}

void BodyRegistry::UpdateMask(ColliderRecord* c) {
    const int layer = c->owner->layer();
    c->layerBit = LayerBit(layer);
    // A layer outside the range gets an empty mask and meets nothing.
    c->mask = layer >= 0 && layer < kLayerCount ? Settings().masks[layer] : 0;
    c->maskVersion = Settings().matrixVersion;
}

void BodyRegistry::UpdateMasks(uint32_t version) {
    for (ColliderRecord* c : colliders_) {
        // Colliders that already took their mask from this version of the matrix are skipped.
        if (c->maskVersion == version) continue;
        UpdateMask(c);
        if (c->fixture) {
            // Box2D keeps earlier filter decisions for existing contacts until it is told to ask
            // again.
            c->fixture->Refilter();
            SolverTouched();
        }
    }
}

void BodyRegistry::DestroyFixture(ColliderRecord* c) {
    // Makes a repeated call harmless, as when Leave has already destroyed the fixture.
    if (!c->fixture) return;
    SolverTouched();
    c->body->b2->DestroyFixture(c->fixture);
    c->fixture = nullptr;
}

}  // namespace eng::detail
