#pragma once
// The game manager of a game scene. This holds what the arena shares with it: the running sort
// order, the level's score, the working coin balance, the coin panel, the three sound routines
// and the end of a run. The home screen, start and revive join it with the session's screens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/message_names.h"
#include "game/session/shown_number.h"
#include "game/storage/saved_keys.h"

namespace eng {
class Animator;
class AudioClip;
class AudioSource;
class Image;
class InputField;
class Text;
class Tween;
}  // namespace eng
class EventTriggerListener;
class GlobalCfg;
struct UpgradeRecord;
class TimerText;
class UIButton;

class GameManager : public eng::Component {
    ORB_COMPONENT(GameManager)
    // Operations the scenes' buttons call by name.
    ORB_MESSAGES(GameManager, {Message::kStartGame, &GameManager::StartGame},
                 {"OnClickSetting", &GameManager::OnClickSetting},
                 {"OnClickHelp", &GameManager::OnClickHelp},
                 {"OnClickBackGroud", &GameManager::OnClickBackGroud},
                 {"OnClickCanond", &GameManager::OnClickCanond},
                 {"OnClickCashOut", &GameManager::OnClickCashOut},
                 {"OnClickLuckyCard", &GameManager::OnClickLuckyCard},
                 {"PauseOrBeiginGame", &GameManager::PauseOrBeiginGame},
                 {"Settings", &GameManager::Settings}, {"Sound", &GameManager::Sound},
                 {"Vibration", &GameManager::Vibration},
                 {"SkinShopAppear", &GameManager::SkinShopAppear},
                 {"SkinShopDisappear", &GameManager::SkinShopDisappear},
                 {"CannonsShopAppear", &GameManager::CannonsShopAppear},
                 {"CannonsShopDisappear", &GameManager::CannonsShopDisappear},
                 {"CLick", &GameManager::CLick}, {"SetUserCoins", &GameManager::SetUserCoins},
                 {"FireSpeed", &GameManager::FireSpeed}, {"PowerSpeed", &GameManager::PowerSpeed},
                 {"CoinPower", &GameManager::CoinPower}, {"Upgrade", &GameManager::Upgrade},
                 {"OnClickScattering", &GameManager::OnClickScattering},
                 {"OnClickFrozen", &GameManager::OnClickFrozen},
                 {"OnClickWatchVideoForPropos", &GameManager::OnClickWatchVideoForPropos},

                 {"SetLevel", &GameManager::SetLevel},
                 {"DelteteAllPlayerPrefs", &GameManager::DelteteAllPlayerPrefs})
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

    // --- the home screen, start, game over and revive ---------------------------------------
    /// Skill video cooldown countdown.
    TimerText* timerText = nullptr;
    /// Skill-guide overlay and the icon it pulses.
    eng::GameObject* mask = nullptr;
    eng::Image* iconimg = nullptr;
    /// The upgrade button and its price label.
    UIButton* upGradeBtn = nullptr;
    eng::Text* upgradePrice = nullptr;
    /// Press feedback of the upgrade button.
    EventTriggerListener* eventTriggerListener = nullptr;
    /// The skill video button; its first child is the cooldown cover.
    UIButton* upGradeProPosBtn = nullptr;
    /// The upgrade panel: its tab bar, the five tab contents and the panel behind them.
    eng::Image* downMenuBar = nullptr;
    eng::GameObject* fireSpeedData = nullptr;
    eng::GameObject* firePowerData = nullptr;
    eng::GameObject* coinsData = nullptr;
    eng::GameObject* scatteringData = nullptr;
    eng::GameObject* srozenData = nullptr;
    eng::Image* img_bottom = nullptr;
    /// Charges owned, on the two skill tabs.
    eng::Text* lb_ScatteringCount = nullptr;
    eng::Text* lb_FrozenCount = nullptr;
    /// Tab bar pictures (sprite paths) of fire rate, fire power and coin value.
    std::string redBar, yellowBar, blueBar;
    /// Home widgets of the cash-reward programme.
    std::vector<eng::GameObject*> gameObjectArray;
    /// The in-run pause button.
    eng::GameObject* pause = nullptr;
    /// Icons of the panel switches and their pictures (sprite paths).
    eng::Image* sound = nullptr;
    eng::Image* vibration = nullptr;
    std::string soundOn, soundOff, vibrationOn, vibrationOff;
    /// Slide-in panels with the animation parameter "appear".
    eng::Animator* skinShop = nullptr;
    eng::Animator* cannonsShop = nullptr;
    eng::Animator* settingsPannel = nullptr;
    /// Cash balance, the home level label, the coin balance, the run's score.
    eng::Text* m_luckyMpney = nullptr;
    eng::Text* levelNumber = nullptr;
    eng::Text* textMoney = nullptr;
    eng::Text* textScore = nullptr;
    /// Labels of the upgrade panel's tabs: fire rate, fire power, coin value.
    eng::Text* fireSpeed = nullptr;
    eng::Text* firePower = nullptr;
    eng::Text* coinsPower = nullptr;
    /// Cover of the upgrade button while the selected upgrade is at its cap.
    eng::GameObject* notEnoughMoney = nullptr;
    /// Price key of the last selected upgrade tab ("pSpeed", "pPower" or "pCoins").
    std::string curTextType;
    /// Score shown when a run is lost; level progress ("57% completed").
    eng::Text* gameOverScoreText = nullptr;
    eng::Text* percentPassedLevel = nullptr;
    /// Click sound, played on soundAudio.
    std::shared_ptr<eng::AudioClip> click;
    /// Upgrade state: the saved prices, the price on the button, which upgrade it buys.
    int32_t priceForSpeed = 0, priceForPower = 0, priceForCoins = 0, pUpgrade = 0;
    bool uSpeed = false, uPower = false, uCoins = false;
    /// Debug tools of the home screen (shown in debug mode only).
    eng::InputField* inputField_coins = nullptr;
    eng::InputField* inputField_levels = nullptr;
    eng::GameObject* coinBtn = nullptr;
    /// The skill guide's pulses.
    std::shared_ptr<eng::Tween> tweener1, tweener2, tweener3, tweener4;
    /// Selected tab of the upgrade panel: 1 fire rate ... 5 frozen.
    int32_t curType = 1;

    void OnApplicationFocus(bool focus) override;
    /// Opens the pause dialog when the window loses focus in a running arena.
    void PauseForFocusLoss();
    void OnApplicationQuit() override;

    /// Fades out and loads the arena (bound to the play button; also the cannon set-up's start).
    void StartGame();
    /// The defeat dialog's video succeeded: the run goes on with its score and level.
    void ReLive();
    // --- the upgrade panel (game_manager_upgrades.cpp) ----------------------------------------
    /// The three upgrade tabs.
    void FireSpeed();
    void PowerSpeed();
    void CoinPower();
    /// Buys the selected upgrade.
    void Upgrade();
    /// Refreshes the upgrade button for the selected upgrade; call after any change of the coin
    /// balance.
    void InitUpgradeBtn();
    /// The upgrade button for the price key des: capped, buying, or inert with the red press.
    void initUpgradeBtn(const std::string& des);
    /// One purchase of upgrade: pays the price, raises the shown and the effect value up to
    /// the cap and the price by its percentage, and saves them.
    void UpgradePropreties(const UpgradeRecord& upgrade, const GlobalCfg& global);
    /// The price after one purchase at price: price × (100 + percent) / 100, halves to even.
    static int32_t NextPrice(int32_t price, int32_t percent);

    // --- the skill tabs (game_manager_skills.cpp) -------------------------------------------
    /// The two skill tabs.
    void OnClickScattering();
    void OnClickFrozen();
    /// The skill video button: a rewarded video for one charge of the selected skill.
    void OnClickWatchVideoForPropos();
    /// Shows or hides the video cooldown of the selected skill.
    void InitBtnDes();
    /// The seconds the video of skill tab type (4 or 5) still rests: 0 when ready.
    static int VideoCooldownLeft(int type);
    /// Seconds a skill's video button rests after a video.
    static constexpr int kVideoCooldownSeconds = 120;

    /// amount / 1000 rounded to one decimal, halves to even.
    static double ConvertToThousands(int32_t amount);
    /// A coin amount as the home shows it: below 1000 as it is, else "1.2k".
    static std::string CoinText(int32_t amount);
    /// Loads the worn background onto the background quad.
    void SetBackGround();
    /// The texts refreshed every physics step.
    void UpdateData();
    /// The cash balance from the host, on the home screen.
    void UpdateLuckyCard();
    /// Fades the screen out, then loads levelName.
    eng::Routine ChangeLevel(std::string levelName);

    // Home buttons (bound in the scene).
    void OnClickSetting();
    void OnClickHelp();
    void OnClickBackGroud();
    void OnClickCanond();
    void OnClickCashOut();
    void OnClickLuckyCard();
    void PauseOrBeiginGame();
    void Settings();
    void Sound();
    /// The drop-down's sound and vibration icons follow the saved switches.
    void ShowSwitches();
    void Vibration();
    void SkinShopAppear();
    void SkinShopDisappear();
    void CannonsShopAppear();
    void CannonsShopDisappear();
    void CLick();
    // Debug tools.
    void SetUserCoins();
    void SetLevel();
    void DelteteAllPlayerPrefs();
    /// The level input's rule for n: the saved level, target and ball bound; false (nothing
    /// saved) below 1.
    static bool SaveDebugLevel(int n);

  private:
    /// Gives the keys the arena reads their starting values when they are absent.
    static void GiveStartingValues();
    /// Initialize: the upgrade keys' starting values and the upgrade texts.
    void Initialize();
    /// The home side of the first frame.
    void FirstFrameHome();
    void StartSkillGuide();
    /// A pulse of the skill guide: to 1.15 times the size and back, for ever.
    static std::shared_ptr<eng::Tween> Pulse(eng::GameObject* target);
    /// The upgrade fields of the scene (game_manager_upgrades.cpp).
    void UpgradeFields(eng::FieldVisitor& v);
    /// Shows the tab content of type (1 to 5) and hides the other four.
    void ShowTabContent(int type);
    /// Tab selection common to the three upgrade tabs.
    void SelectUpgradeTab(int type, const std::string& bar, uint8_t r, uint8_t g, uint8_t b,
                          const SavedKeys::IntKey& price);
    /// The skill tabs' common part.
    void SelectSkillTab(int type, uint8_t r, uint8_t g, uint8_t b);
    /// The host's answer to a video for the skill of tab type.
    void OnSkillVideo(int type, const std::string& payload);
    /// The charges owned, on the skill tabs.
    void ShowSkillCounts();
    /// The video cooldown cover of the video button.
    eng::GameObject* CooldownCover() const;
    /// Ends the skill guide: stops its pulses and puts the buttons back to their size.
    void EndSkillGuide(bool withVideoPulse);
    void SetPanelColour(uint8_t r, uint8_t g, uint8_t b);
    /// The fields of the home screen and the session (game_manager_home.cpp).
    void HomeFields(eng::FieldVisitor& v);
    std::string clickPath_;
    bool starting_ = false;

    std::string cannonShootPath_, getCoinPath_, balDestructionPath_;
    bool runOver_ = false;
    static inline GameManager* instace_ = nullptr;

    /// What UpdateData last wrote, so a physics step rebuilds only the texts whose numbers moved.
    ShownNumber shownScore_, shownMoney_, shownPrice_, shownSpeed_, shownPower_, shownCoins_;
    /// The tab's "MAX" flag, read again when the tab, the balance or the price changes (a
    /// purchase moves them), so a steady step reads no preference.
    ShownNumber cappedFor_;
    bool capped_ = false;
    std::string cappedType_;
};
