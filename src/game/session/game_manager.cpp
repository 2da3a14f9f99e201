#include "game/session/game_manager.h"

#include "engine/scene/component_registry.h"

ORB_REGISTER_COMPONENT(GameManager);

void GameManager::Fields(eng::FieldVisitor& v) { v.Field("layer", layer); }

void GameManager::Start() { instace_ = this; }

void GameManager::OnDestroy() {
    if (instace_ == this) instace_ = nullptr;
}
