#pragma once
// Private: a collider's shape in its body's space (offset, child placement and lossy scale
// applied), and the Box2D fixture made from it for solver bodies.
#include "engine/physics/detail/physics_records.h"

namespace eng::detail {

/// Contacts slower than this (units per second) do not bounce. Box2D's 1 unit a second damps
/// the slow bounces of the game; it stays above what gravity adds in 2.5 steps, or a resting
/// body would hop for ever.
float RestitutionThreshold();
/// Builds c's shape from its collider, its object's scale and its place on its body.
void BuildColliderShape(ColliderRecord* c);
/// Gives c a fixture on its body's Box2D body.
void CreateColliderFixture(ColliderRecord* c);
/// Copies a rebuilt shape and material into c's fixture, keeping its contacts.
void UpdateColliderFixture(ColliderRecord* c);

}  // namespace eng::detail
