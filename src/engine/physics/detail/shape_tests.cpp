#include "engine/physics/detail/shape_tests.h"

#include <box2d/b2_distance.h>

#include <cmath>

namespace eng::detail {
namespace {

struct Box {
    b2Vec2 center;
    b2Rot q;
    b2Vec2 half;
};

Box PlaceBox(const ColliderRecord& c, const b2Transform& xf) {
    return {b2Mul(xf, c.boxCenter), b2Mul(xf.q, c.boxRot), c.boxHalf};
}

b2Vec2 PlaceCircle(const ColliderRecord& c, const b2Transform& xf) {
    return b2Mul(xf, c.circle.m_p);
}

bool CircleBox(b2Vec2 center, float radius, const Box& box) {
    const b2Vec2 p = b2MulT(box.q, center - box.center);
    const b2Vec2 nearest(b2Clamp(p.x, -box.half.x, box.half.x),
                         b2Clamp(p.y, -box.half.y, box.half.y));
    return b2DistanceSquared(p, nearest) <= radius * radius;
}

// The segment p0 -> p1 passes within r of the point c.
bool SegmentNearPoint(b2Vec2 p0, b2Vec2 p1, b2Vec2 c, float r) {
    const b2Vec2 d = p1 - p0;
    const b2Vec2 m = p0 - c;
    const float dd = b2Dot(d, d);
    float t = dd > 0 ? -b2Dot(m, d) / dd : 0;
    t = b2Clamp(t, 0.0f, 1.0f);
    const b2Vec2 closest = m + t * d;
    return b2Dot(closest, closest) <= r * r;
}

// The segment p0 -> p1 crosses the axis-aligned box of half size h about the origin.
bool SegmentHitsBox(b2Vec2 p0, b2Vec2 p1, b2Vec2 h) {
    float t0 = 0, t1 = 1;
    const b2Vec2 d = p1 - p0;
    for (int axis = 0; axis < 2; ++axis) {
        const float s = axis == 0 ? p0.x : p0.y;
        const float v = axis == 0 ? d.x : d.y;
        const float e = axis == 0 ? h.x : h.y;
        if (std::fabs(v) < 1e-12f) {
            if (s < -e || s > e) return false;
            continue;
        }
        float a = (-e - s) / v, b = (e - s) / v;
        if (a > b) std::swap(a, b);
        t0 = std::fmax(t0, a);
        t1 = std::fmin(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// The segment (in the box's frame) passes within r of the box: the rounded box is the union of
// the box widened, the box heightened and a circle at each corner.
bool SegmentNearBox(b2Vec2 p0, b2Vec2 p1, b2Vec2 h, float r) {
    if (SegmentHitsBox(p0, p1, {h.x + r, h.y}) || SegmentHitsBox(p0, p1, {h.x, h.y + r}))
        return true;
    for (b2Vec2 corner :
         {b2Vec2(h.x, h.y), b2Vec2(-h.x, h.y), b2Vec2(h.x, -h.y), b2Vec2(-h.x, -h.y)}) {
        if (SegmentNearPoint(p0, p1, corner, r)) return true;
    }
    return false;
}

bool CastWithBox2D(const ColliderRecord& a, const ColliderRecord& b) {
    b2ShapeCastInput in;
    in.proxyA.Set(a.shape(), 0);
    in.proxyB.Set(b.shape(), 0);
    in.transformA = a.startXf;
    in.transformB = b.startXf;
    in.translationB = (b.xf.p - b.startXf.p) - (a.xf.p - a.startXf.p);
    b2ShapeCastOutput out;
    return b2ShapeCast(&out, &in);
}

}  // namespace

bool ShapesOverlapAt(const ColliderRecord& a, const b2Transform& xa, const ColliderRecord& b,
                     const b2Transform& xb) {
    if (a.isCircle && b.isCircle) {
        const float r = a.circle.m_radius + b.circle.m_radius;
        return b2DistanceSquared(PlaceCircle(a, xa), PlaceCircle(b, xb)) <= r * r;
    }
    if (a.isCircle) return CircleBox(PlaceCircle(a, xa), a.circle.m_radius, PlaceBox(b, xb));
    if (b.isCircle) return CircleBox(PlaceCircle(b, xb), b.circle.m_radius, PlaceBox(a, xa));
    return b2TestOverlap(a.shape(), 0, b.shape(), 0, xa, xb);
}

bool ShapesMetDuringStep(const ColliderRecord& a, const ColliderRecord& b) {
    if (a.isCircle && b.isCircle) {
        // b's centre relative to a's, from the start of the step to its end.
        const b2Vec2 p0 = PlaceCircle(b, b.startXf) - PlaceCircle(a, a.startXf);
        const b2Vec2 p1 = PlaceCircle(b, b.xf) - PlaceCircle(a, a.xf);
        return SegmentNearPoint(p0, p1, b2Vec2_zero, a.circle.m_radius + b.circle.m_radius);
    }
    if (a.isCircle != b.isCircle) {
        const ColliderRecord& circle = a.isCircle ? a : b;
        const ColliderRecord& box = a.isCircle ? b : a;
        const Box start = PlaceBox(box, box.startXf), end = PlaceBox(box, box.xf);
        // The circle's centre in the box's frame (turned as the box ends the step).
        const b2Vec2 p0 = b2MulT(end.q, PlaceCircle(circle, circle.startXf) - start.center);
        const b2Vec2 p1 = b2MulT(end.q, PlaceCircle(circle, circle.xf) - end.center);
        return SegmentNearBox(p0, p1, end.half, circle.circle.m_radius);
    }
    return CastWithBox2D(a, b);
}

namespace {

b2Transform At(const ColliderRecord& c, float t) {
    return b2Transform(c.startXf.p + t * (c.xf.p - c.startXf.p), c.xf.q);
}

// Box2D's contact of the two shapes placed at xa and xb; false when it finds no point.
bool Manifold(const ColliderRecord& a, const b2Transform& xa, const ColliderRecord& b,
              const b2Transform& xb, b2Vec2* normal, b2Vec2* point) {
    b2Manifold m;
    m.pointCount = 0;
    const bool flip = a.isCircle && !b.isCircle;  // Box2D wants the polygon first
    const ColliderRecord& first = flip ? b : a;
    const ColliderRecord& second = flip ? a : b;
    const b2Transform& x1 = flip ? xb : xa;
    const b2Transform& x2 = flip ? xa : xb;
    if (first.isCircle) {
        b2CollideCircles(&m, &first.circle, x1, &second.circle, x2);
    } else if (second.isCircle) {
        b2CollidePolygonAndCircle(&m, &first.polygon, x1, &second.circle, x2);
    } else {
        b2CollidePolygons(&m, &first.polygon, x1, &second.polygon, x2);
    }
    if (m.pointCount == 0) return false;
    b2WorldManifold wm;
    wm.Initialize(&m, x1, first.shape()->m_radius, x2, second.shape()->m_radius);
    *normal = flip ? -wm.normal : wm.normal;
    *point = m.pointCount > 1 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    return true;
}

}  // namespace

void FirstTouch(const ColliderRecord& a, const ColliderRecord& b, b2Vec2* normal, b2Vec2* point) {
    // Bracket the first touch: apart at `lo`, touching at `hi`.
    float lo = 0, hi = 1;
    bool found = !ShapesOverlapAt(a, At(a, 0), b, At(b, 0));
    if (found && !ShapesOverlap(a, b)) {
        // Met on the way only: find a time they overlap.
        found = false;
        for (int k = 1; k < 32 && !found; ++k) {
            const float t = k / 32.0f;
            if (ShapesOverlapAt(a, At(a, t), b, At(b, t))) {
                hi = t;
                lo = (k - 1) / 32.0f;
                found = true;
            }
        }
    }
    if (found) {
        for (int i = 0; i < 12; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (ShapesOverlapAt(a, At(a, mid), b, At(b, mid))) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
    }
    const b2Transform xa = found ? At(a, hi) : a.xf, xb = found ? At(b, hi) : b.xf;
    if (!Manifold(a, xa, b, xb, normal, point)) {
        *point = 0.5f * (xa.p + xb.p);
        *normal = xb.p - xa.p;
    }
    if (normal->Normalize() < b2_epsilon) normal->Set(0, 1);
}

}  // namespace eng::detail
