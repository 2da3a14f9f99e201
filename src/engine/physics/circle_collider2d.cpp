/*
 * Keeps the radius finite and non-negative, whether loaded or set, and asks the base class to
 * rebuild the shape.
 */
#include "engine/physics/circle_collider2d.h"

#include <cmath>

#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("radius", radius_);
    // Loading falls back to 0.5.
    if (!std::isfinite(radius_)) radius_ = 0.5f;
    radius_ = std::fabs(radius_);
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = std::fabs(radius);
    ShapeChanged();
}

}  // namespace eng
