#pragma once
// Private: overlap tests of two placed colliders, at the end of a step and swept through it.
// Circles and boxes, the shapes of the game, are tested in closed form; other pairs go to
// Box2D's distance and shape-cast routines.
#include <cmath>

#include "engine/physics/detail/physics_records.h"

namespace eng::detail {

/// World bounding box of the shape placed at xf.
inline b2AABB ShapeBounds(const ColliderRecord& c, const b2Transform& xf) {
    if (c.isCircle) {
        const b2Vec2 p = b2Mul(xf, c.circle.m_p);
        const b2Vec2 r(c.circle.m_radius, c.circle.m_radius);
        return {p - r, p + r};
    }
    const b2Vec2 p = b2Mul(xf, c.boxCenter);
    const b2Rot q = b2Mul(xf.q, c.boxRot);
    const float ex = std::fabs(q.c) * c.boxHalf.x + std::fabs(q.s) * c.boxHalf.y;
    const float ey = std::fabs(q.s) * c.boxHalf.x + std::fabs(q.c) * c.boxHalf.y;
    return {p - b2Vec2(ex, ey), p + b2Vec2(ex, ey)};
}

/// Whether the two shapes overlap (or touch) placed at xa and xb.
bool ShapesOverlapAt(const ColliderRecord& a, const b2Transform& xa, const ColliderRecord& b,
                     const b2Transform& xb);
/// Whether the two shapes overlap (or touch) where they stand now.
inline bool ShapesOverlap(const ColliderRecord& a, const ColliderRecord& b) {
    return ShapesOverlapAt(a, a.xf, b, b.xf);
}
/// Whether they met at some time during the step, moving in a straight line from where they
/// stood at its start (turns during the step are left out).
bool ShapesMetDuringStep(const ColliderRecord& a, const ColliderRecord& b);
/// Where and along which normal (unit, from a towards b) two shapes that met in this step first
/// touched: the step's motion is searched back to the first touch, so a fast body that is deep
/// inside the other by the end still gets the normal it came in along.
void FirstTouch(const ColliderRecord& a, const ColliderRecord& b, b2Vec2* normal, b2Vec2* point);

}  // namespace eng::detail
