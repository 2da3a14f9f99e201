#pragma once
// The game manager of a game scene. It keeps the run: the running sort order, the level's
// score, the working coin balance, the coin counter, the three sound routines, the start of a
// run, its end and the revive. The home screen's wiring, the upgrade panel, the skill tabs with
// their guide and the debug tools are parts it owns (each in a file of its own); the scenes
// name their fields and operations on the game manager, which hands them to the parts.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/message_names.h"
#include "game/session/coin_counter.h"
#include "game/session/debug_tools.h"
#include "game/session/home_screen.h"
#include "game/session/shown_number.h"
#include "game/session/skill_guide.h"
#include "game/session/skill_tabs.h"
#include "game/session/upgrade_panel.h"

namespace eng {
class Animator;
class AudioClip;
class AudioSource;
class Text;
}  // namespace eng

class GameManager : public eng::Component {
    ORB_COMPONENT(GameManager)
    // Operations the scenes' buttons call by name; most belong to a part.
    ORB_MESSAGES(
        GameManager, {Message::kStartGame, &GameManager::StartGame},
        {"OnClickSetting", &GameManager::Op<&GameManager::home, &HomeScreen::OnClickSetting>},
        {"OnClickHelp", &GameManager::Op<&GameManager::home, &HomeScreen::OnClickHelp>},
        {"OnClickBackGroud", &GameManager::Op<&GameManager::home, &HomeScreen::OnClickBackGroud>},
        {"OnClickCanond", &GameManager::Op<&GameManager::home, &HomeScreen::OnClickCanond>},
        {"OnClickCashOut", &GameManager::Op<&GameManager::home, &HomeScreen::OnClickCashOut>},
        {"OnClickLuckyCard", &GameManager::Op<&GameManager::home, &HomeScreen::OnClickLuckyCard>},
        {"PauseOrBeiginGame", &GameManager::PauseOrBeiginGame},
        {"Settings", &GameManager::Op<&GameManager::home, &HomeScreen::Settings>},
        {"Sound", &GameManager::Op<&GameManager::home, &HomeScreen::Sound>},
        {"Vibration", &GameManager::Op<&GameManager::home, &HomeScreen::Vibration>},
        {"SkinShopAppear", &GameManager::SkinShopAppear},
        {"SkinShopDisappear", &GameManager::Op<&GameManager::home, &HomeScreen::SkinShopDisappear>},
        {"CannonsShopAppear", &GameManager::CannonsShopAppear},
        {"CannonsShopDisappear",
         &GameManager::Op<&GameManager::home, &HomeScreen::CannonsShopDisappear>},
        {"CLick", &GameManager::Op<&GameManager::home, &HomeScreen::CLick>},
        {"SetUserCoins", &GameManager::Op<&GameManager::debugTools, &DebugTools::SetUserCoins>},
        {"FireSpeed", &GameManager::Op<&GameManager::upgrades, &UpgradePanel::FireSpeed>},
        {"PowerSpeed", &GameManager::Op<&GameManager::upgrades, &UpgradePanel::PowerSpeed>},
        {"CoinPower", &GameManager::Op<&GameManager::upgrades, &UpgradePanel::CoinPower>},
        {"Upgrade", &GameManager::Op<&GameManager::upgrades, &UpgradePanel::Upgrade>},
        {"OnClickScattering",
         &GameManager::Op<&GameManager::skills, &SkillTabs::OnClickScattering>},
        {"OnClickFrozen", &GameManager::Op<&GameManager::skills, &SkillTabs::OnClickFrozen>},
        {"OnClickWatchVideoForPropos",
         &GameManager::Op<&GameManager::skills, &SkillTabs::OnClickWatchVideoForPropos>},
        {"SetLevel", &GameManager::Op<&GameManager::debugTools, &DebugTools::SetLevel>},
        {"DelteteAllPlayerPrefs",
         &GameManager::Op<&GameManager::debugTools, &DebugTools::DelteteAllPlayerPrefs>})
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
    /// The in-run pause button.
    eng::GameObject* pause = nullptr;
    /// The coin balance (home and arena) and the run's score.
    eng::Text* textMoney = nullptr;
    eng::Text* textScore = nullptr;
    /// Score shown when a run is lost; level progress ("57% completed").
    eng::Text* gameOverScoreText = nullptr;
    eng::Text* percentPassedLevel = nullptr;

    /// The parts.
    HomeScreen home{*this};
    UpgradePanel upgrades{*this};
    SkillTabs skills{*this};
    SkillGuide guide{*this};
    DebugTools debugTools{*this};

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

    /// Plays the volley's sound (a voice of its own).
    eng::Routine CannonShootSound();
    /// Plays the coin chime (a voice of its own, climbing in quick runs).
    eng::Routine GetCoinSound();
    /// Plays the smallest ball's burst.
    void BallDestructionSound();
    /// A ball touched the cannon: the run is over.
    void GameOver();
    /// A defeat is being handled (from GameOver until ReLive or the way home).
    bool runOver() const { return runOver_; }
    /// Counts the run's figures for the report.
    void UpdateRunStats() const;
    /// Fades out and loads the arena (bound to the play button; also the cannon set-up's start).
    void StartGame();
    /// The defeat dialog's video succeeded: the run goes on with its score and level.
    void ReLive();
    /// Fades the screen out, then loads levelName.
    eng::Routine ChangeLevel(std::string levelName);
    /// The in-run pause button.
    void PauseOrBeiginGame();
    /// Opens the pause dialog when the window loses focus in a running arena.
    void PauseForFocusLoss();
    /// The texts refreshed every physics step.
    void UpdateData();

    /// What other parts of the game call on the game manager, answered by its parts.
    void InitUpgradeBtn() { upgrades.InitUpgradeBtn(); }
    void SetBackGround() { home.SetBackGround(); }
    void SkinShopAppear() { home.SkinShopAppear(); }
    void CannonsShopAppear() { home.CannonsShopAppear(); }

    /// amount / 1000 rounded to one decimal, halves to even.
    static double ConvertToThousands(int32_t amount);
    /// A coin amount as the home shows it: below 1000 as it is, else "1.2k".
    static std::string CoinText(int32_t amount);

  private:
    /// A message of the table answered by a part's operation.
    template <auto Part, auto Operation>
    void Op() {
        ((this->*Part).*Operation)();
    }
    /// Gives the keys the arena reads their starting values when they are absent.
    static void GiveStartingValues();

    std::string cannonShootPath_, getCoinPath_, balDestructionPath_;
    bool starting_ = false;
    bool runOver_ = false;
    static inline GameManager* instace_ = nullptr;
    /// What UpdateData last wrote, so a physics step rebuilds only the texts whose numbers moved.
    ShownNumber shownScore_;
    CoinCounter coinCounter_;
};
