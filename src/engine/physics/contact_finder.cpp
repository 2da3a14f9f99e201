/*
 * Finds the collider pairs that began to touch since the previous call and reports them as
 * triggers or collisions. Find sweeps the bounding boxes along one axis, filters the candidates by
 * layer, body and kind, and gives the rest to TestPair for an exact overlap test or, for
 * continuous bodies, a shape cast. The hits are sorted by pair key and merged against the sorted
 * keys of the previous call, so only new pairs reach Emit, which works out a normal and a point
 * for solid ones.
 */
#include "engine/physics/contact_finder.h"

#include <box2d/b2_distance.h>

#include <algorithm>

namespace eng::detail {
namespace {

b2Vec2 Center(const b2AABB& box) {
    return 0.5f * (box.lowerBound + box.upperBound);
}

}  // namespace

ContactFinder::ContactFinder() {
    proxies_.reserve(512);
    active_.reserve(512);
    current_.reserve(256);
    previous_.reserve(256);
    next_.reserve(256);
}

// Forgets which pairs were touching, so pairs that still overlap count as new in the next Find.
void ContactFinder::Clear() {
    previous_.clear();
    current_.clear();
}

ContactFinder::Kind ContactFinder::Classify(uint8_t a, uint8_t b) {
    if ((a | b) & kTrigger) {
        // A trigger meets anything but a pair of static shapes.
        return (a & kStatic) && (b & kStatic) ? Kind::None : Kind::Trigger;
    }
    // Box2D solves solid pairs of dynamic and static bodies; a kinematic side is ours.
    if (((a & kKinematic) && (b & kDynamic)) || ((a & kDynamic) && (b & kKinematic))) {
        return Kind::Solid;
    }
    // Solid pairs of two dynamic, two kinematic, or kinematic and static bodies end here too and
    // produce no event.
    return Kind::None;
}

void ContactFinder::Find(const std::vector<ColliderRecord*>& colliders, ContactEvents& events) {
    exactTests_ = 0;
    proxies_.clear();
    current_.clear();
    if (colliders.empty()) {
        previous_.clear();
        return;
    }
    // Sweep along the axis on which the shapes are spread the most.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const ColliderRecord* c : colliders) {
        const b2Vec2 m = Center(c->aabb);
        minX = std::min(minX, m.x);
        maxX = std::max(maxX, m.x);
        minY = std::min(minY, m.y);
        maxY = std::max(maxY, m.y);
    }
    // Intervals overlap least along the wider spread, which keeps active_ short. Centres spread 4
    // in x and 10 in y are swept along y.
    const bool alongY = maxY - minY >= maxX - minX;
    for (ColliderRecord* c : colliders) {
        const BodyRecord* b = c->body;
        uint8_t flags = 0;
        if (c->trigger) flags |= kTrigger;
        flags |= b->isStatic() ? kStatic : (b->isKinematic() ? kKinematic : kDynamic);
        if (b->continuous) flags |= kContinuous;
        if (b->pos != b->startPos || b->angle != b->startAngle) flags |= kMoved;
        const b2AABB& box = c->aabb;
        Proxy p;
        p.lo = alongY ? box.lowerBound.y : box.lowerBound.x;
        p.hi = alongY ? box.upperBound.y : box.upperBound.x;
        p.lo2 = alongY ? box.lowerBound.x : box.lowerBound.y;
        p.hi2 = alongY ? box.upperBound.x : box.upperBound.y;
        p.bit = c->layerBit;
        p.mask = c->mask;
        p.body = b;
        p.c = c;
        p.flags = flags;
        proxies_.push_back(p);
    }
    // Equal lower edges are ordered by id, so the sweep order does not depend on the input order.
    std::sort(proxies_.begin(), proxies_.end(), [](const Proxy& a, const Proxy& b) {
        return a.lo < b.lo || (a.lo == b.lo && a.c->id < b.c->id);
    });

    active_.clear();
    for (uint32_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        size_t kept = 0;
        for (size_t k = 0; k < active_.size(); ++k) {
            const uint32_t j = active_[k];
            const Proxy& q = proxies_[j];
            // Proxies arrive by rising lo, so one that ends before p can meet no later proxy
            // either and is dropped by compacting active_ in place. With q ending at 2, a p
            // starting at 3 drops it; one starting at 2 still tests it.
            if (q.hi < p.lo) continue;  // ended before this one starts
            active_[kept++] = j;
            // Both masks must accept the other's layer; one side alone is not enough.
            if ((p.bit & q.mask) == 0 || (q.bit & p.mask) == 0) continue;
            if (p.lo2 > q.hi2 || q.lo2 > p.hi2) continue;
            if (p.body == q.body) continue;
            if ((p.flags & q.flags & kStatic) && !((p.flags | q.flags) & kTrigger)) continue;
            TestPair(q, p);
        }
        active_.resize(kept);
        active_.push_back(i);
    }

    // Sorted keys allow one linear pass over both lists. With 3 and 7 in previous_ and 3, 5 and 7
    // found now, only 5 is emitted, and all three are remembered.
    std::sort(current_.begin(), current_.end(),
              [](const Overlap& a, const Overlap& b) { return a.key < b.key; });
    next_.clear();
    size_t j = 0;
    for (Overlap& o : current_) {
        if (!next_.empty() && next_.back() == o.key) continue;
        next_.push_back(o.key);
        while (j < previous_.size() && previous_[j] < o.key) ++j;
        if (j < previous_.size() && previous_[j] == o.key) continue;  // already touching
        Emit(o, events);
    }
    previous_.swap(next_);
}

void ContactFinder::TestPair(const Proxy& pa, const Proxy& pb) {
    const Kind kind = Classify(pa.flags, pb.flags);
    if (kind == Kind::None) return;
    ++exactTests_;
    ColliderRecord* a = pa.c;
    ColliderRecord* b = pb.c;
    // The smaller id goes first, so a pair has one key whichever way the sweep met it: ids 7 and 3
    // give 3 in the high half and 7 in the low half.
    if (a->id > b->id) std::swap(a, b);
    Overlap o{(static_cast<uint64_t>(a->id) << 32) | b->id,
              a,
              b,
              kind == Kind::Trigger,
              false,
              b2Vec2_zero,
              b2Vec2_zero};
    if (b2TestOverlap(a->shape(), 0, b->shape(), 0, a->xf, b->xf)) {
        current_.push_back(o);
        return;
    }
    const uint8_t both = pa.flags | pb.flags;
    // The continuous side and the moved side may be different bodies, since a fast object can
    // cross a continuous one that stands still.
    if (!(both & kContinuous) || !(both & kMoved)) return;
    // Sweep b's motion relative to a over the step.
    b2ShapeCastInput in;
    in.proxyA.Set(a->shape(), 0);
    in.proxyB.Set(b->shape(), 0);
    in.transformA = a->startXf;
    in.transformB = b->startXf;
    // The cast holds a still, so its motion is taken off b's: b moving 3 to the right and a moving
    // 1 leaves a cast of 2.
    in.translationB = (b->xf.p - b->startXf.p) - (a->xf.p - a->startXf.p);
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) return;
    o.swept = true;
    // lambda is the fraction of the step at the hit; a's own motion up to then is added back
    // because the cast kept a at its start.
    o.point = out.point + out.lambda * (a->xf.p - a->startXf.p);
    o.normal = out.normal;
    current_.push_back(o);
}

void ContactFinder::Emit(Overlap& o, ContactEvents& events) const {
    if (o.trigger) {
        events.AddTrigger(o.a, o.b);
        return;
    }
    ColliderRecord* a = o.a;
    ColliderRecord* b = o.b;
    b2Vec2 normal = o.normal, point = o.point;
    bool fromManifold = false;
    if (!o.swept) {
        b2Manifold m;
        m.pointCount = 0;
        bool flip = false;
        const ColliderRecord* first = a;
        const ColliderRecord* second = b;
        if (a->isCircle && b->isCircle) {
            b2CollideCircles(&m, &a->circle, a->xf, &b->circle, b->xf);
        } else if (!a->isCircle && b->isCircle) {
            b2CollidePolygonAndCircle(&m, &a->polygon, a->xf, &b->circle, b->xf);
        } else if (a->isCircle && !b->isCircle) {
            // Box2D wants the polygon first, so b leads here. The manifold normal points from the
            // first shape to the second, that is from b to a, and is negated below.
            b2CollidePolygonAndCircle(&m, &b->polygon, b->xf, &a->circle, a->xf);
            flip = true;
            first = b;
            second = a;
        } else {
            b2CollidePolygons(&m, &a->polygon, a->xf, &b->polygon, b->xf);
        }
        if (m.pointCount > 0) {
            b2WorldManifold wm;
            wm.Initialize(&m, first->xf, first->shape()->m_radius, second->xf,
                          second->shape()->m_radius);
            normal = flip ? -wm.normal : wm.normal;
            point = m.pointCount > 1 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
            fromManifold = true;
        } else {
            // The overlap test can succeed where the manifold has no points; the box centres then
            // give an approximate point and direction.
            point = 0.5f * (Center(a->aabb) + Center(b->aabb));
            normal = Center(b->aabb) - Center(a->aabb);
        }
    }
    if (!fromManifold) {
        // From a towards b.
        const b2Vec2 ab = b->xf.p - a->xf.p;
        if (b2Dot(normal, ab) < 0) normal = -normal;
    }
    // Coinciding centres give no direction, so straight up is used in place of a zero normal.
    if (normal.Normalize() < b2_epsilon) normal.Set(0, 1);
    events.AddCollision(a, b, normal, point);
}

}  // namespace eng::detail
