#pragma once
// Puts the worn cannon's picture on its object when the scene starts and whenever the cannon
// shop changes the worn cannon; offers the start of a run to a control of the home scene.
#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "game/core/message_names.h"

class GameManager;

class SetUpPlayer : public eng::Component {
    ORB_COMPONENT(SetUpPlayer)
    ORB_MESSAGES(SetUpPlayer, {"SetCannon", &SetUpPlayer::SetCannon},
                 {Message::kStartGame, &SetUpPlayer::StartGame})
  public:
    /// The registered set-up component, reached by the cannon shop.
    static SetUpPlayer* instance() { return instance_; }

    /// Set in the scene.
    GameManager* gameManager = nullptr;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Shows "Cannons/cannon_" + the worn cannon on this object's sprite renderer.
    void SetCannon();
    /// In the home scene: the game manager starts the run. Elsewhere nothing.
    void StartGame();

    /// Loads "Cannons/cannon_<number>" onto a renderer; a missing picture keeps the one shown,
    /// and a number below 0 (nothing worn yet) shows the first cannon.
    static void ShowCannon(eng::GameObject* object, int number);

  private:
    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline SetUpPlayer* instance_ = nullptr;
};
