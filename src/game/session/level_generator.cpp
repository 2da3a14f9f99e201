#include "game/session/level_generator.h"

#include "engine/scene/component_registry.h"

ORB_REGISTER_COMPONENT(LevelGenerator);

void LevelGenerator::Start() { instance_ = this; }

void LevelGenerator::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
