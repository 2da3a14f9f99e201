#pragma once
// World-wide physics settings and queries: gravity, the layer collision matrix (which layers
// meet), and the overlap and ray queries a game or a bot asks of the running world.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"

namespace eng {

class Physics2D {
  public:
    /// Gravity in world units per second² (default (0, -9.81)).
    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    /// Makes layers a and b meet (ignore = false) or pass through each other (ignore = true).
    /// Pairs that do not meet are never tested: neither solid contacts nor trigger overlaps.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Whether layers a and b pass through each other.
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that layer meets, one bit each.
    static uint32_t GetLayerCollisionMask(int layer);
    /// Default settings: standard gravity, every layer meets every layer, queries see triggers.
    static void ResetSettings();

    /// Whether Raycast and OverlapCircle report trigger colliders (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// First simulated collider overlapping the circle (nullptr: none), on the layers of the mask.
    static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    /// Every simulated collider overlapping the circle, appended to out; returns how many.
    static int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                uint32_t layerMask = kAllLayers);
    /// Nearest collider along the ray from origin in direction over distance (a ray starting
    /// inside a shape does not hit that shape).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1000.0f,
                                uint32_t layerMask = kAllLayers);
};

}  // namespace eng
