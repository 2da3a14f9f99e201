/*
 * Connects a collider component to its record in the simulation. Enabling asks the body registry
 * to create or reattach the record, disabling detaches it and destroying releases it. The setters
 * store the new value and go through ShapeChanged, which does nothing until a record exists.
 * Queries read the record; bounds and attachedRigidbody have a fallback for a collider that is not
 * attached.
 */
#include "engine/physics/collider2d.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/detail/physics_system_impl.h"
#include "engine/physics/detail/shape_tests.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
namespace {

detail::BodyRegistry& Registry() {
    return PhysicsSystem::Instance().impl().registry;
}

}  // namespace

Collider2D::~Collider2D() {
    // ReleaseCollider clears record_, so a collider already released in OnDestroy skips this. The
    // Exists check keeps a late destructor from reaching for a system that is gone.
    if (record_ && PhysicsSystem::Exists()) Registry().ReleaseCollider(this);
}

void Collider2D::Fields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger_);
    v.Field("layer", layer_);
    v.Field("offset", offset_);
    v.Field("friction", material_.friction);
    v.Field("bounciness", material_.bounciness);
    // Loaded data with a bad layer falls back to 0, while SetLayer refuses the value and keeps the
    // old one.
    if (layer_ < 0 || layer_ >= kLayerCount) {
        Log::Error("Collider2D: layer " + std::to_string(layer_) + " is outside 0-31; 0 is used");
        layer_ = 0;
    }
}

void Collider2D::OnEnable() {
    Registry().EnableCollider(this);
}

void Collider2D::OnDisable() {
    if (record_) Registry().DisableCollider(this);
}

void Collider2D::OnDestroy() {
    if (record_) Registry().ReleaseCollider(this);
}

void Collider2D::ShapeChanged() {
    if (record_) Registry().ColliderChanged(record_);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Collider2D.SetLayer: layer " + std::to_string(layer) + " is outside 0-31");
        return;
    }
    layer_ = layer;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
    material_ = material;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A collider on its own static body has no rb there and yields nullptr. Only a detached one
    // searches the parents, nearest first.
    if (record_ && record_->attached) return record_->body->rb;
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        if (auto* rb = g->GetComponent<Rigidbody2D>()) return rb;
    }
    return nullptr;
}

bool Collider2D::simulated() const {
    return record_ && record_->simulated();
}

Rect Collider2D::bounds() const {
    // Without an attached body there is no placed shape, so the result is an empty rectangle at
    // the object's position.
    if (!record_ || !record_->attached) {
        const Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    b2AABB box;
    box = detail::ShapeBounds(*record_, record_->xf);
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!record_ || !record_->simulated()) return false;
    return record_->shape()->TestPoint(record_->xf, detail::ToB2(point));
}

}  // namespace eng
