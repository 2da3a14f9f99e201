#pragma once
// The shape of an object for contacts: solid (bodies push each other) or a trigger (overlaps are
// only reported). It belongs to the Rigidbody2D on its object or the nearest parent; without one
// it is static. Its size follows the object's lossy scale. It takes part while enabled and active.
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace eng {

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    /// Data: "isTrigger", "layer" (0-31), "offset", "friction", "bounciness" (and the shape's own).
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// A trigger reports overlaps (OnTriggerEnter2D) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Collision layer (0-31); which layers meet is Physics2D's layer matrix.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Centre of the shape in the object's local space (scaled with the object).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// Friction and bounciness.
    PhysicsMaterial2D material() const { return material_; }
    void SetMaterial(PhysicsMaterial2D material);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    /// The body it belongs to (nullptr: static collider).
    Rigidbody2D* attachedRigidbody() const;
    /// Taking part in the simulation now.
    bool simulated() const;
    /// World-space bounding box of the shape as it is now.
    Rect bounds() const;
    /// Whether the world point lies inside the shape.
    bool OverlapPoint(Vec2 point) const;

  protected:
    enum class Shape { Circle, Box };
    explicit Collider2D(Shape shape) : shape_(shape) {}
    /// A shape's size changed: rebuild it in the simulation.
    void ShapeChanged();

  private:
    friend class PhysicsSystem;
    friend struct detail::ColliderRecord;
    friend class detail::BodyRegistry;
    Shape shape_;
    bool isTrigger_ = false;
    int layer_ = 0;
    Vec2 offset_{};
    PhysicsMaterial2D material_{};
    detail::ColliderRecord* record_ = nullptr;  // owned by the PhysicsSystem
};

}  // namespace eng
