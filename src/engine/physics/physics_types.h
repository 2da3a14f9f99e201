#pragma once
// Small value types of the 2D physics: body kinds, force modes, constraints, layer masks, the
// contact record handed to OnCollisionEnter2D and the answer of a ray cast.
#include <cstdint>

#include "engine/scene/math.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// How a body moves: by forces and contacts, only by velocity or transform, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Force: applied over the next physics step (mass × acceleration). Impulse: changes the
/// velocity at once by impulse ÷ mass.
enum class ForceMode2D { Force, Impulse };

/// Discrete: contacts found at the end of each step. Continuous: the motion of the step is swept,
/// so a fast body does not pass through a thin one.
enum class CollisionDetectionMode2D { Discrete, Continuous };

/// Bit flags that hold a body's position on an axis or its rotation.
enum class RigidbodyConstraints2D : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
/// Whether any of the flags of b are set in a.
constexpr bool HasFlag(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return (static_cast<uint8_t>(a) & static_cast<uint8_t>(b)) != 0;
}

/// Collision layers are numbers 0 to 31; masks have one bit per layer.
inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// The mask bit of one layer (0 for a number out of range).
constexpr uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}

/// Surface of a collider: friction (0 ice, 1 rubber) and bounciness (0 dead, 1 elastic). Two
/// touching surfaces use the root of the product of their frictions and the larger bounciness.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

/// A solid contact as one side sees it: `collider` and `gameObject` are the OTHER side,
/// `otherCollider` is the receiver's own collider.
struct Collision2D {
    Collider2D* collider = nullptr;         ///< The other object's collider.
    Collider2D* otherCollider = nullptr;    ///< The receiving object's own collider.
    Rigidbody2D* rigidbody = nullptr;       ///< The other collider's body (nullptr: static).
    Rigidbody2D* otherRigidbody = nullptr;  ///< The receiver's body (nullptr: static).
    GameObject* gameObject = nullptr;       ///< The other object.
    Vec2 relativeVelocity;                  ///< Velocity of the other side relative to this one.
    Vec2 normal;  ///< Unit normal pointing from the other side to this one.
    Vec2 point;   ///< A world point of the contact.
};

/// What a ray cast met; false when it met nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< The collider hit (nullptr: none).
    Vec2 point;                      ///< World point of the hit.
    Vec2 normal;                     ///< Surface normal at the hit.
    float distance = 0;              ///< From the ray's origin to the point.
    float fraction = 0;              ///< distance ÷ the ray's length.
    explicit operator bool() const { return collider != nullptr; }
};

namespace detail {
struct BodyRecord;      // the simulation's side of a Rigidbody2D (private)
struct ColliderRecord;  // the simulation's side of a Collider2D (private)
class BodyRegistry;     // keeper of those records (private)
}  // namespace detail

}  // namespace eng
