/*
 * Keeps the box's size finite and non-negative, whether loaded or set, and asks the base class to
 * rebuild the shape.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("size", size_);
    // A loaded NaN or infinity falls back to 1 × 1.
    if (!std::isfinite(size_.x) || !std::isfinite(size_.y)) size_ = {1, 1};
    size_ = {std::fabs(size_.x), std::fabs(size_.y)};
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

}  // namespace eng
