#pragma once
// A rectangular collider: a size about the collider's offset, turned with the object.
#include "engine/physics/collider2d.h"

namespace eng {

class BoxCollider2D final : public Collider2D {
    ORB_COMPONENT(BoxCollider2D)
  public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    /// Data: "size" (default 1 × 1) besides the collider's fields.
    void Fields(FieldVisitor& v) override;

    /// Full width and height in the object's local units.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

  private:
    Vec2 size_{1, 1};
};

}  // namespace eng
