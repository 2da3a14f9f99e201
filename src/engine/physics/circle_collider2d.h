#pragma once
// A round collider: a radius about the collider's offset. A stretched object uses the larger of
// its two scales.
#include "engine/physics/collider2d.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
    ORB_COMPONENT(CircleCollider2D)
  public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    /// Data: "radius" (default 0.5) besides the collider's fields.
    void Fields(FieldVisitor& v) override;

    /// Radius in the object's local units.
    float radius() const { return radius_; }
    void SetRadius(float radius);

  private:
    float radius_ = 0.5f;
};

}  // namespace eng
