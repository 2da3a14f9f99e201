/*
 * Sets a target of 60 frames a second in Awake, ahead of the scene change in Start.
 */
#include "game/core/init_mgr.h"

#include "engine/core/application.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"

ORB_REGISTER_COMPONENT(InitMgr);

void InitMgr::Awake() {
    eng::Application::SetTargetFrameRate(60);
}

void InitMgr::Start() {
    eng::World::Get().LoadScene("Loading");
}
