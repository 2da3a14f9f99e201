/*
 * Hands its object to the world's keep-alive call as soon as it awakes.
 */
#include "game/core/dont_destroy_behaviour.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"

ORB_REGISTER_COMPONENT(DontDestroyBehaviour);

void DontDestroyBehaviour::Awake() {
    eng::World::Get().DontDestroyOnLoad(gameObject());
}
