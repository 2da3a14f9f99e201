/*
 * Keeps one settings record for the whole process and answers overlap and ray queries against the
 * colliders in the physics system's registry. The simulation reads the same record through
 * detail::Settings(). Changes to gravity or the layer matrix raise a version number, which the
 * next step compares with the one it last took in. Queries run at once on the placements the
 * simulation last stored, so a transform moved by code is not seen until a step has taken it in.
 */
#include "engine/physics/physics2d.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/physics_records.h"
#include "engine/physics/detail/physics_settings.h"
#include "engine/physics/detail/physics_system_impl.h"
#include "engine/physics/physics_system.h"

namespace eng {

ORB_REGISTER_RESET(ResetStage::Services, "Physics2D", [] { Physics2D::ResetSettings(); });
namespace {

// A function-local static is built on first use, so static initializers in other units can reach
// it in any order.
detail::PhysicsSettings& Mutable() {
    static detail::PhysicsSettings settings;
    return settings;
}

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < kLayerCount) return true;
    Log::Error(std::string("Physics2D.") + what + ": layer " + std::to_string(layer) +
               " is outside 0-31; ignored");
    return false;
}

// The colliders a query may report, in the order the simulation keeps them.
template <class F>
void ForEachQueryable(uint32_t layerMask, F&& f) {
    // Asking Exists() first keeps a query from creating the system as a side effect; without one
    // there is nothing to hit.
    if (!PhysicsSystem::Exists()) return;
    const bool triggers = detail::Settings().queriesHitTriggers;
    for (detail::ColliderRecord* c : PhysicsSystem::Instance().impl().registry.colliders()) {
        if ((c->layerBit & layerMask) == 0) continue;
        if (c->trigger && !triggers) continue;
        // The callback returns false to end the scan early.
        if (!f(c)) return;
    }
}

bool CircleOverlaps(const detail::ColliderRecord* c, const b2CircleShape& probe,
                    const b2AABB& box) {
    // The stored box may cover a whole step's motion, so it serves to reject; the shape test below
    // decides, at the place where the step ended.
    if (!b2TestOverlap(c->aabb, box)) return false;
    b2Transform identity;
    // The probe's centre is already in world coordinates, so it needs no transform.
    identity.SetIdentity();
    return b2TestOverlap(&probe, 0, c->shape(), 0, identity, c->xf);
}

}  // namespace

namespace detail {
const PhysicsSettings& Settings() {
    return Mutable();
}
}  // namespace detail

Vec2 Physics2D::gravity() {
    return Mutable().gravity;
}

void Physics2D::SetGravity(Vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::Error("Physics2D.SetGravity: gravity must be finite; kept as it was");
        return;
    }
    Mutable().gravity = g;
    // SyncSettings hands gravity to Box2D when this number differs from the one it saw last.
    ++Mutable().gravityVersion;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
    auto& m = Mutable().masks;
    if (ignore) {
        // Both rows change together, which keeps the matrix symmetric: for layers 8 and 9, bit 9
        // of masks[8] and bit 8 of masks[9] are cleared. With a equal to b the same bit is cleared
        // twice, harmlessly.
        m[a] &= ~LayerBit(b);
        m[b] &= ~LayerBit(a);
    } else {
        m[a] |= LayerBit(b);
        m[b] |= LayerBit(a);
    }
    ++Mutable().matrixVersion;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (Mutable().masks[a] & LayerBit(b)) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return Mutable().masks[layer];
}

void Physics2D::ResetSettings() {
    auto& s = Mutable();
    // The numbers must go on rising over a reset. A fresh record starts at 1 again, and a
    // simulation that last saw 1 would miss the change.
    const uint32_t matrix = s.matrixVersion + 1, gravity = s.gravityVersion + 1;
    s = detail::PhysicsSettings{};
    s.matrixVersion = matrix;
    s.gravityVersion = gravity;
}

bool Physics2D::queriesHitTriggers() {
    return Mutable().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    Mutable().queriesHitTriggers = hit;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    Collider2D* found = nullptr;
    b2CircleShape probe;
    probe.m_p = detail::ToB2(center);
    // A negative or NaN radius becomes 0, which makes the query a point test.
    probe.m_radius = std::fmax(radius, 0.0f);
    b2AABB box{probe.m_p - b2Vec2(probe.m_radius, probe.m_radius),
               probe.m_p + b2Vec2(probe.m_radius, probe.m_radius)};
    ForEachQueryable(layerMask, [&](detail::ColliderRecord* c) {
        if (!CircleOverlaps(c, probe, box)) return true;
        found = c->owner;
        return false;
    });
    return found;
}

int Physics2D::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                uint32_t layerMask) {
    int count = 0;
    b2CircleShape probe;
    probe.m_p = detail::ToB2(center);
    probe.m_radius = std::fmax(radius, 0.0f);
    b2AABB box{probe.m_p - b2Vec2(probe.m_radius, probe.m_radius),
               probe.m_p + b2Vec2(probe.m_radius, probe.m_radius)};
    ForEachQueryable(layerMask, [&](detail::ColliderRecord* c) {
        if (CircleOverlaps(c, probe, box)) {
            // Results are appended: out is not cleared, and the return value counts just the new
            // ones.
            out.push_back(c->owner);
            ++count;
        }
        return true;
    });
    return count;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D hit;
    const float len = direction.Length();
    // Written as !(distance > 0) so that NaN fails too; a rejected ray returns the default hit.
    if (len <= 0 || !(distance > 0) || !std::isfinite(distance)) return hit;
    b2RayCastInput input;
    input.p1 = detail::ToB2(origin);
    // Dividing by len lets direction have any length: (3, 4) over distance 10 is scaled by 2 and
    // ends (6, 8) from the origin.
    input.p2 = input.p1 + (distance / len) * detail::ToB2(direction);
    input.maxFraction = 1;
    b2AABB segment{b2Min(input.p1, input.p2), b2Max(input.p1, input.p2)};
    // Starts above 1 so that a hit at the very end of the ray, fraction 1, still counts as nearer.
    float best = 2;
    ForEachQueryable(layerMask, [&](detail::ColliderRecord* c) {
        b2RayCastOutput out;
        b2RayCastInput in = input;
        // Each hit shortens the ray for the colliders after it; on equal fractions the earlier one
        // stays.
        in.maxFraction = best < 1 ? best : 1;
        if (!b2TestOverlap(c->aabb, segment)) return true;
        if (!c->shape()->RayCast(&out, in, c->xf, 0)) return true;
        if (out.fraction < best) {
            best = out.fraction;
            hit.collider = c->owner;
            hit.fraction = out.fraction;
            hit.distance = out.fraction * distance;
            b2Vec2 p = input.p1 + out.fraction * (input.p2 - input.p1);
            hit.point = detail::FromB2(p);
            hit.normal = detail::FromB2(out.normal);
        }
        return true;
    });
    return hit;
}

}  // namespace eng
