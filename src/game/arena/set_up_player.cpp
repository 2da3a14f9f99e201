#include "game/arena/set_up_player.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "game/core/message_names.h"
#include "game/session/game_manager.h"
#include "game/storage/player_prefs_mgr.h"

ORB_REGISTER_COMPONENT(SetUpPlayer);

void SetUpPlayer::Fields(eng::FieldVisitor& v) {
    v.Ref("gameManager", gameManager);
}

void SetUpPlayer::Awake() {
    if (instance_ && instance_ != this) {
        // A second set-up component while the first one lives: its game manager goes.
        if (gameManager) eng::World::Get().Destroy(static_cast<eng::Component*>(gameManager));
        return;
    }
    instance_ = this;
}

void SetUpPlayer::Start() {
    SetCannon();
}

void SetUpPlayer::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void SetUpPlayer::ShowCannon(eng::GameObject* object, int number) {
    auto* renderer = object ? object->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    if (number < 0) {
        // Nothing worn yet (a store the first start never set up: a prepared scenario, an
        // arena loaded directly): the first cannon, which every first start wears.
        eng::Log::Info("no worn cannon saved (" + std::to_string(number) +
                       "): the first cannon is shown");
        number = 0;
    }
    auto sprite = eng::Resources::LoadSprite("Cannons/cannon_" + std::to_string(number));
    // The load logs a missing picture; the scene's picture stays rather than none.
    if (sprite && sprite->texture) renderer->SetSprite(std::move(sprite));
}

void SetUpPlayer::SetCannon() {
    ShowCannon(gameObject(), PlayerPrefsMgr::Instance().CurCannon());
}

void SetUpPlayer::StartGame() {
    if (eng::World::Get().sceneName() != "menu" || !gameManager) return;
    // The home screen's start lives with the rest of the game manager.
    gameManager->ReceiveMessage(Message::kStartGame);
}
