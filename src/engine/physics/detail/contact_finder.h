#pragma once
// Private: finds the contacts Box2D does not solve (every pair with a trigger, and solid pairs
// with a kinematic or a light dynamic side) with a sort-and-sweep over the colliders' swept boxes,
// layer by layer: the colliders are grouped by layer and only groups whose layers meet are swept
// against each other, so bullets never look at bullets nor balls at balls. The order is kept from
// one step to the next (the colliders go in last step's order, an insertion sort mends it), since
// things move little in a step. Continuous bodies are
// swept through the step, so a fast bullet meets a ball it passes in one step. Pairs are remembered
// by collider ids so a contact begins once; buffers are reused, so a step allocates nothing once
// warm.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/contact_events.h"
#include "engine/physics/detail/physics_records.h"

namespace eng::detail {

class ContactFinder {
  public:
    ContactFinder();
    /// Tests the simulated colliders (placed at the end of the step) and adds the contacts that
    /// began to events.
    void Find(const std::vector<ColliderRecord*>& colliders, ContactEvents& events);
    /// Forgets every remembered pair.
    void Clear();
    /// Pairs tested exactly in the last step (for benchmarks).
    size_t lastExactTests() const { return exactTests_; }
    /// Pairs overlapping after the last step.
    size_t overlapCount() const { return previous_.size(); }

  private:
    enum Flags : uint8_t {
        kTrigger = 1,
        kStatic = 2,
        kKinematic = 4,
        kDynamic = 8,
        kContinuous = 16,
        kMoved = 32,
        kSolver = 64,
    };
    struct Proxy {
        float lo, hi;    // along the sweep axis
        float lo2, hi2;  // along the other axis
        ColliderRecord* c;
        uint8_t flags;
        uint8_t layer;
    };
    struct Overlap {
        uint64_t key;
        ColliderRecord* a;  // lower id
        ColliderRecord* b;
        bool trigger;
        bool swept;  // met only during the sweep
    };
    enum class Kind { None, Trigger, Solid };
    static Kind Classify(uint8_t a, uint8_t b);
    void TestPair(const Proxy& a, const Proxy& b);
    /// Tests p against the active proxies of the other group, dropping those that ended.
    void Visit(const Proxy& p, std::vector<uint32_t>& others);
    void SweepGroup(uint32_t begin, uint32_t end);
    void SweepGroups(uint32_t beginA, uint32_t endA, uint32_t beginB, uint32_t endB);
    void Emit(Overlap& o, ContactEvents& events);
    /// Solid pairs found here get one impulse along the normal as they begin (restitution the
    /// larger bounciness; a kinematic side does not give way). They are not held apart after.
    static void Bounce(ColliderRecord& a, ColliderRecord& b, b2Vec2 normal);
    /// The sort keys of the colliders (layer, low end, slot), in last step's order where the
    /// colliders are the same, those new since (or moved to another slot) at the end, sorted.
    void SortKeys(const std::vector<ColliderRecord*>& colliders, bool alongY);

    struct Placed {
        uint32_t index;  // slot in the colliders' list
        uint32_t id;     // the collider's id then
    };
    std::vector<Placed> order_;  // the colliders as last sorted
    std::vector<uint8_t> seen_;
    bool orderAlongY_ = false;
    std::vector<uint64_t> keys_, merged_;
    std::vector<Proxy> proxies_;  // grouped by layer, each group by its low end
    std::vector<uint32_t> activeA_, activeB_;
    uint32_t groupStart_[kLayerCount + 1] = {};
    std::vector<Overlap> current_;
    std::vector<uint64_t> previous_;  // sorted keys of the pairs overlapping after the last step
    std::vector<uint64_t> next_;
    size_t exactTests_ = 0;
};

}  // namespace eng::detail
