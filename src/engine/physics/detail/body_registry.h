#pragma once
// Private: the records of every Rigidbody2D and Collider2D, which colliders belong to which body,
// the lists of what takes part in the simulation now, and the Box2D world with the bodies and
// fixtures of the solver side. Records are kept for reuse, so switching pooled objects off and
// on allocates nothing.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/detail/physics_records.h"

namespace eng::detail {

class BodyRegistry {
  public:
    BodyRegistry();
    ~BodyRegistry();

    b2World& world() { return *world_; }
    /// Contact listener and filter of the Box2D world (set again after a reset).
    void SetCallbacks(b2ContactListener* listener, b2ContactFilter* filter);

    // --- Rigidbody2D -------------------------------------------------------------------
    /// The record of a body, made on first use (and taking over colliders below it).
    BodyRecord* BodyFor(Rigidbody2D* rb);
    void EnableBody(Rigidbody2D* rb);
    void DisableBody(Rigidbody2D* rb);
    void ReleaseBody(Rigidbody2D* rb);
    /// Type, flags or mass changed: apply them to the solver body (and choose the side again).
    void BodySettingsChanged(BodyRecord* b);

    // --- Collider2D --------------------------------------------------------------------
    void EnableCollider(Collider2D* col);
    void DisableCollider(Collider2D* col);
    void ReleaseCollider(Collider2D* col);
    /// Size, offset, material or trigger flag changed.
    void ColliderChanged(ColliderRecord* c);

    // --- per step ----------------------------------------------------------------------
    /// Makes the body a solver body or a light one as its colliders and type ask: static and
    /// dynamic bodies with a solid shape go to Box2D, a dynamic one only when a static solid
    /// shape on a layer it meets exists (something to rest or slide on). The rest is moved
    /// here, and its solid contacts get one bounce when they begin.
    void ResolveMode(BodyRecord* b);
    /// Layers that hold a simulated solid shape of a static body; changes bump the version.
    uint32_t staticSolidMask() const { return staticSolidMask_; }
    uint32_t staticVersion() const { return staticVersion_; }
    /// Every enabled dynamic body chooses its side again (layers or static shapes changed).
    void ResolveAllDynamic();
    /// Rebuilds the shape when the object's scale changed since it was built.
    void CheckScale(ColliderRecord* c) {
        if (WorldScale(c->object) != c->builtScale) ColliderChanged(c);
    }
    /// Mass of a solver body from its shapes, scaled to the asked mass.
    void UpdateMass(BodyRecord* b);
    /// Recomputes layer masks after a change of the layer matrix.
    void UpdateMasks(uint32_t version);
    /// Drops the Box2D world when nothing is left in it.
    void ResetWorldIfEmpty();
    /// Counts every change made to the Box2D world or its bodies (moves, bodies and fixtures
    /// made, switched or dropped, types, masses, filters), so a step can tell whether Box2D
    /// has anything new to work on.
    void SolverTouched() { ++solverChanges_; }
    uint64_t solverChanges() const { return solverChanges_; }

    const std::vector<BodyRecord*>& bodies() const { return bodies_; }
    const std::vector<ColliderRecord*>& colliders() const { return colliders_; }
    /// Bodies with a record (simulated or not), implicit static ones included.
    size_t liveBodyCount() const { return liveBodies_; }

  private:
    BodyRecord* NewBody();
    ColliderRecord* NewCollider();
    Rigidbody2D* FindRigidbody(GameObject* go, const Rigidbody2D* exclude) const;
    void Attach(ColliderRecord* c, BodyRecord* b);
    void Detach(ColliderRecord* c);
    void Join(ColliderRecord* c);
    void Leave(ColliderRecord* c, bool keepFixture);
    void AddBody(BodyRecord* b);
    void RemoveBody(BodyRecord* b);
    void DestroyFixture(ColliderRecord* c);
    void CreateSolverBody(BodyRecord* b);
    void DestroySolverBody(BodyRecord* b);
    void ReadPoseFromTransform(BodyRecord* b);
    void UpdateLightMass(BodyRecord* b);
    void PlaceCollider(ColliderRecord* c);
    void AttachToOwner(ColliderRecord* c, const Rigidbody2D* exclude);
    void UpdateMask(ColliderRecord* c);
    /// Keeps the count of static solid shapes per layer in step with c.
    void CountStatic(ColliderRecord* c);

    std::unique_ptr<b2World> world_;
    b2ContactListener* listener_ = nullptr;
    b2ContactFilter* filter_ = nullptr;
    std::vector<std::unique_ptr<BodyRecord>> bodyStore_;
    std::vector<BodyRecord*> freeBodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliderStore_;
    std::vector<ColliderRecord*> freeColliders_;
    std::vector<BodyRecord*> bodies_;         // enabled
    std::vector<ColliderRecord*> colliders_;  // simulated
    int staticSolid_[kLayerCount] = {};
    uint32_t staticSolidMask_ = 0;
    uint32_t staticVersion_ = 1;
    size_t liveBodies_ = 0;
    bool worldUsed_ = false;
    uint32_t nextId_ = 1;
    uint64_t solverChanges_ = 0;
};

}  // namespace eng::detail
