/*
 * Finds overlapping collider pairs by sort and sweep, reports those that did not overlap in the
 * previous step and bounces the new solid ones. Find sorts the colliders by layer and low end,
 * lays them out as proxies and sweeps the layers that meet, while TestPair only gathers overlaps
 * in current_. Reporting waits until the sweeps are done, so a bounce cannot influence which pairs
 * are found. Two lists link one call to the next: previous_ decides what is new, order_ saves
 * sorting work.
 */
#include "engine/physics/detail/contact_finder.h"

#include <algorithm>
#include <bit>

#include "engine/physics/collider2d.h"
#include "engine/physics/detail/shape_tests.h"
#include "engine/platform/std_compat.h"

namespace eng::detail {
namespace {

b2Vec2 Center(const b2AABB& box) {
    return 0.5f * (box.lowerBound + box.upperBound);
}

// A float's bits turned so that unsigned order is numeric order.
uint64_t Ordered(float f) {
    // 1.0f is 0x3F800000 and becomes 0xBF800000; -1.0f becomes 0x407FFFFF and -2.0f becomes
    // 0x3FFFFFFF, so -2 < -1 < 1 holds for the integers too.
    const uint32_t u = BitCast<uint32_t>(f);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

}  // namespace

ContactFinder::ContactFinder() {
    proxies_.reserve(512);
    keys_.reserve(512);
    order_.reserve(512);
    seen_.reserve(512);
    merged_.reserve(512);
    activeA_.reserve(512);
    activeB_.reserve(512);
    // Room for a crowded moment (every bullet inside a ball), so a busy arena never grows them.
    current_.reserve(2048);
    previous_.reserve(2048);
    next_.reserve(2048);
}

// Pairs that still overlap at the next Find count as new and are reported again.
void ContactFinder::Clear() {
    previous_.clear();
    current_.clear();
    order_.clear();
}

ContactFinder::Kind ContactFinder::Classify(uint8_t a, uint8_t b) {
    if ((a | b) & kTrigger) {
        // A trigger meets anything but a pair of static shapes.
        return (a & kStatic) && (b & kStatic) ? Kind::None : Kind::Trigger;
    }
    // Solid pairs: Box2D has those of two solver bodies and those with a static side (a light
    // dynamic body meets no static layer); two kinematic bodies pass each other unseen.
    if ((a | b) & kStatic) return Kind::None;
    if (!((a | b) & kDynamic)) return Kind::None;
    // Box2D reports these through BeginContact; taking them here as well would deliver them twice.
    if ((a & kSolver) && (b & kSolver)) return Kind::None;
    return Kind::Solid;
}

void ContactFinder::Find(const std::vector<ColliderRecord*>& colliders, ContactEvents& events) {
    exactTests_ = 0;
    current_.clear();
    if (colliders.empty()) {
        // With nothing simulated, the remembered pairs have ended, and a later meeting begins
        // anew.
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
    const bool alongY = maxY - minY >= maxX - minX;
    SortKeys(colliders, alongY);
    proxies_.resize(keys_.size());
    for (size_t k = 0; k < keys_.size(); ++k) {
        ColliderRecord* c = colliders[keys_[k] & ((1u << 27) - 1)];
        const BodyRecord* b = c->body;
        uint8_t flags = 0;
        if (c->trigger) flags |= kTrigger;
        flags |= b->isStatic() ? kStatic : (b->isKinematic() ? kKinematic : kDynamic);
        if (b->continuous) flags |= kContinuous;
        if (b->b2) flags |= kSolver;
        if (b->pos != b->startPos || b->angle != b->startAngle) flags |= kMoved;
        const b2AABB& box = c->aabb;
        Proxy& p = proxies_[k];
        p.lo = alongY ? box.lowerBound.y : box.lowerBound.x;
        p.hi = alongY ? box.upperBound.y : box.upperBound.x;
        p.lo2 = alongY ? box.lowerBound.x : box.lowerBound.y;
        p.hi2 = alongY ? box.upperBound.x : box.upperBound.y;
        p.c = c;
        p.flags = flags;
        p.layer = static_cast<uint8_t>(keys_[k] >> 59);
    }
    // Group n runs from groupStart_[n] up to groupStart_[n + 1]: proxies on layers 0, 0, 2 give
    // starts 0, 2, 2, 3, and the empty layer 1 has both ends equal.
    uint32_t at = 0;
    for (int layer = 0; layer <= kLayerCount; ++layer) {
        while (at < proxies_.size() && proxies_[at].layer < layer) ++at;
        groupStart_[layer] = at;
    }
    for (int a = 0; a < kLayerCount; ++a) {
        const uint32_t beginA = groupStart_[a], endA = groupStart_[a + 1];
        if (beginA == endA) continue;
        const uint32_t mask = proxies_[beginA].c->mask;
        if (mask & LayerBit(a)) SweepGroup(beginA, endA);
        // Starts above a, so two layers are swept against each other once; this relies on the
        // masks of both layers agreeing.
        for (int b = a + 1; b < kLayerCount; ++b) {
            const uint32_t beginB = groupStart_[b], endB = groupStart_[b + 1];
            if (beginB == endB || !(mask & LayerBit(b))) continue;
            SweepGroups(beginA, endA, beginB, endB);
        }
    }

    // Sorting by ids makes the order of reports and bounces independent of the sweep, and lets one
    // walk compare with previous_: old keys {5, 9} against {5, 7} report 7 and forget 9.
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

void ContactFinder::SortKeys(const std::vector<ColliderRecord*>& colliders, bool alongY) {
    // Grouped by layer, then by the low end: sort small keys, then lay the proxies out.
    auto key = [alongY](const ColliderRecord* c, uint32_t i) {
        const float lo = alongY ? c->aabb.lowerBound.y : c->aabb.lowerBound.x;
        // The extra top bit stops the count at 31, so a collider without a layer bit still fits
        // the 5 bits kept for the layer.
        const uint64_t layer = std::countr_zero(c->layerBit | (1u << 31));
        // Layer in bits 59 to 63, low end in 27 to 58, slot in 0 to 26: one integer compare sorts
        // by all three, and slots must stay below 2^27.
        return (layer << 59) | (Ordered(lo) << 27) | i;
    };
    const auto n = static_cast<uint32_t>(colliders.size());
    keys_.clear();
    // On a strange order the insertion sort would take quadratic time; with order_ empty, every
    // collider goes through std::sort as a newcomer.
    if (alongY != orderAlongY_) order_.clear();  // last step's order says nothing on this axis
    orderAlongY_ = alongY;
    seen_.assign(n, 0);
    for (const Placed& p : order_) {
        if (p.index >= n || colliders[p.index]->id != p.id) continue;  // gone, or in another slot
        seen_[p.index] = 1;
        keys_.push_back(key(colliders[p.index], p.index));
    }
    // Almost in order: an insertion sort does it in about one pass.
    for (size_t k = 1; k < keys_.size(); ++k) {
        const uint64_t v = keys_[k];
        size_t j = k;
        for (; j > 0 && keys_[j - 1] > v; --j) keys_[j] = keys_[j - 1];
        keys_[j] = v;
    }
    // The newcomers are sorted apart and merged in.
    const size_t kept = keys_.size();
    for (uint32_t i = 0; i < n; ++i) {
        if (!seen_[i]) keys_.push_back(key(colliders[i], i));
    }
    if (keys_.size() > kept) {
        std::sort(keys_.begin() + static_cast<std::ptrdiff_t>(kept), keys_.end());
        merged_.resize(keys_.size());
        std::merge(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(kept),
                   keys_.begin() + static_cast<std::ptrdiff_t>(kept), keys_.end(), merged_.begin());
        keys_.swap(merged_);
    }
    order_.resize(keys_.size());
    for (size_t k = 0; k < keys_.size(); ++k) {
        const auto i = static_cast<uint32_t>(keys_[k] & ((1u << 27) - 1));
        order_[k] = {i, colliders[i]->id};
    }
}

void ContactFinder::Visit(const Proxy& p, std::vector<uint32_t>& others) {
    size_t kept = 0;
    for (size_t k = 0; k < others.size(); ++k) {
        const uint32_t j = others[k];
        const Proxy& q = proxies_[j];
        // Dropping q for good is right only because callers bring p in rising lo, so later ones
        // start no earlier. With p.lo at 3, [0, 2] goes and [1, 3] stays, as touching ends still
        // count.
        if (q.hi < p.lo) continue;  // ended before this one starts
        others[kept++] = j;
        if (p.lo2 > q.hi2 || q.lo2 > p.hi2) continue;
        if (p.c->body == q.c->body) continue;
        TestPair(q, p);
    }
    others.resize(kept);
}

void ContactFinder::SweepGroup(uint32_t begin, uint32_t end) {
    activeA_.clear();
    for (uint32_t i = begin; i < end; ++i) {
        // Visited before it is added, so a proxy does not meet itself and a pair comes up once.
        Visit(proxies_[i], activeA_);
        activeA_.push_back(i);
    }
}

void ContactFinder::SweepGroups(uint32_t beginA, uint32_t endA, uint32_t beginB, uint32_t endB) {
    activeA_.clear();
    activeB_.clear();
    uint32_t i = beginA, j = beginB;
    while (i < endA || j < endB) {
        if (i == endA && activeA_.empty()) break;  // the rest of B meets nothing
        if (j == endB && activeB_.empty()) break;
        // Walks both groups as one list in order of lo, each proxy visiting the other group's
        // active ones. The test of j against endB comes first, since proxies_[j] would then lie
        // outside group B.
        if (j == endB || (i < endA && proxies_[i].lo <= proxies_[j].lo)) {
            Visit(proxies_[i], activeB_);
            activeA_.push_back(i++);
        } else {
            Visit(proxies_[j], activeA_);
            activeB_.push_back(j++);
        }
    }
}

void ContactFinder::TestPair(const Proxy& pa, const Proxy& pb) {
    const Kind kind = Classify(pa.flags, pb.flags);
    if (kind == Kind::None) return;
    if ((pa.c->layerBit & pb.c->mask) == 0) return;  // a group's masks are alike; be sure
    ++exactTests_;
    ColliderRecord* a = pa.c;
    ColliderRecord* b = pb.c;
    // Lower id first gives a pair the same key whichever side the sweep reaches first; otherwise a
    // lasting contact could look new.
    if (a->id > b->id) std::swap(a, b);
    Overlap o{(static_cast<uint64_t>(a->id) << 32) | b->id, a, b, kind == Kind::Trigger, false};
    if (ShapesOverlap(*a, *b)) {
        current_.push_back(o);
        return;
    }
    const uint8_t both = pa.flags | pb.flags;
    // The flags of both sides are joined: one continuous body is enough, and if neither body moved
    // there is no path to test.
    if (!(both & kContinuous) || !(both & kMoved)) return;
    if (!ShapesMetDuringStep(*a, *b)) return;
    o.swept = true;  // met only on the way: where and how is worked out if it is new
    current_.push_back(o);
}

void ContactFinder::Emit(Overlap& o, ContactEvents& events) {
    if (o.trigger) {
        events.AddTrigger(o.a, o.b);
        return;
    }
    ColliderRecord* a = o.a;
    ColliderRecord* b = o.b;
    b2Vec2 normal, point;
    FirstTouch(*a, *b, &normal, &point);
    // Recorded before Bounce, so the event holds the velocities from before this pair's impulse.
    events.AddCollision(a, b, normal, point);
    Bounce(*a, *b, normal);
}

void ContactFinder::Bounce(ColliderRecord& a, ColliderRecord& b, b2Vec2 normal) {
    BodyRecord* ba = a.body;
    BodyRecord* bb = b.body;
    const float ia = ba->isDynamic() ? ba->invMass : 0.0f;
    const float ib = bb->isDynamic() ? bb->invMass : 0.0f;
    // A side that is not dynamic counts with inverse mass 0 and keeps its velocity; if both are 0,
    // the division below would have no valid result.
    if (ia + ib <= 0) return;
    auto velocity = [](const BodyRecord* body) {
        return body->b2 ? body->b2->GetLinearVelocity() : body->vel;
    };
    const b2Vec2 va = velocity(ba), vb = velocity(bb);
    const float approach = b2Dot(vb - va, normal);  // below 0: closing in
    if (approach >= 0) return;
    const float e = std::max(a.owner->bounciness(), b.owner->bounciness());
    // Example: a moves at (4, 0) with invMass 1 towards a resting kinematic b, normal (1, 0),
    // bounciness 0.5. approach is -4, j is 1.5 * 4 / 1 = 6, and a leaves at 4 - 6 = -2 along x.
    // Speed across the normal and spin stay as they were.
    const float j = -(1 + std::max(e, 0.0f)) * approach / (ia + ib);
    auto set = [](BodyRecord* body, b2Vec2 v) {
        if (body->b2) {
            body->b2->SetLinearVelocity(v);
        } else {
            body->vel = v;
        }
    };
    if (ia > 0) set(ba, va - (j * ia) * normal);
    if (ib > 0) set(bb, vb + (j * ib) * normal);
}

}  // namespace eng::detail
