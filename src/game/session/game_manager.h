#pragma once
// The game manager of a game scene. This holds what the arena shares with it: the running sort
// order, the level's score, the working coin balance, the coin panel, the three sound routines
// and the end of a run. The home screen, start and revive join it with the session's screens.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace eng

class GameManager : public eng::Component {
    ORB_COMPONENT(GameManager)
  public:
    /// The game manager whose first frame ran last.
    static GameManager* instace() { return instace_; }

    /// Running sort order; each new ball raises it by 10.
    int32_t layer = 10;
    /// Life points destroyed in the current level, never past its target.
    int32_t score = 0;
    /// Working copy of the saved coin balance.
    int32_t amountOfCoins = 0;
    /// Game time after which the coin panel's "addMoney" goes off.
    float time = 0;
    /// The coin panel with the animation parameter "addMoney"; set in the scene.
    eng::Animator* moneyPannel = nullptr;
    /// Plays the shot and coin sounds; added on the first frame.
    eng::AudioSource* soundAudio = nullptr;
    /// The shot, coin and ball-destruction sounds (resource paths in the scene).
    std::shared_ptr<eng::AudioClip> cannonShoot, getCoin, balDestruction;
    /// Plays balDestruction; set in the scene.
    eng::AudioSource* ballDestruction = nullptr;
    /// The arena-clearing object; set in the scene.
    eng::GameObject* destroyAllBalls = nullptr;
    /// Volume of soundAudio.
    float soundVolume = 1;
    /// Measurement runs: a defeat is counted and play goes on without a restart.
    static inline bool endlessRun = false;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Plays the shot on soundAudio and waits until it has stopped.
    eng::Routine CannonShootSound();
    /// Plays the coin sound on soundAudio and waits until it has stopped.
    eng::Routine GetCoinSound();
    /// Plays the ball-destruction sound on its own source.
    void BallDestructionSound();
    /// A ball touched the cannon: the run is over.
    void GameOver();

    /// Counts the run's figures for the report.
    void UpdateRunStats() const;

  private:
    /// Gives the keys the arena reads their starting values when they are absent.
    static void GiveStartingValues();
    eng::Routine PlayOnSoundAudio(std::shared_ptr<eng::AudioClip> clip);

    std::string cannonShootPath_, getCoinPath_, balDestructionPath_;
    bool runOver_ = false;
    static inline GameManager* instace_ = nullptr;
};
