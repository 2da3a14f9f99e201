#include "game/session/game_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/audio_mgr.h"
#include "game/audio/sound_fx.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/config/config_mgr.h"
#include "game/config/sound_ids.h"
#include "game/core/anim_params.h"
#include "game/core/desktop_prefs.h"
#include "game/core/run_stats.h"
#include "game/core/value_text.h"
#include "game/session/coin_feel.h"
#include "game/session/level_generator.h"
#include "game/session/run_links.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_COMPONENT(GameManager);
ORB_REGISTER_RESET(ResetStage::State, "GameManager", [] { GameManager::endlessRun = false; });

namespace {

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void GameManager::Fields(eng::FieldVisitor& v) {
    v.Field("layer", layer);
    v.Ref("moneyPannel", moneyPannel);
    v.Field("cannonShoot", cannonShootPath_);
    v.Field("getCoin", getCoinPath_);
    v.Field("balDestruction", balDestructionPath_);
    v.Ref("ballDestruction", ballDestruction);
    v.Ref("destroyAllBalls", destroyAllBalls);
    v.Field("soundVolume", soundVolume);
    v.Ref("pause", pause);
    v.Ref("textMoney", textMoney);
    v.Ref("textScore", textScore);
    v.Ref("gameOverScoreText", gameOverScoreText);
    v.Ref("percentPassedLevel", percentPassedLevel);
    home.Fields(v);
    upgrades.Fields(v);
    skills.Fields(v);
    guide.Fields(v);
    debugTools.Fields(v);
}

// --- creation and first frame --------------------------------------------------------------

void GameManager::GiveStartingValues() {
    const GlobalCfg* global = ConfigMgr::Instance().Global();
    // Without the global configuration no key is filled, not even the two fixed values of 100 at
    // the end.
    if (!global) return;
    // Zero stands for absent in all these tests, so a key that really holds 0 is filled again.
    if (SavedKeys::Get(SavedKeys::kPowerBullet) == 0.0f) {
        SavedKeys::Set(SavedKeys::kPowerBullet, static_cast<float>(global->InitialFirePower()));
        eng::PlayerPrefs::Flush();
    }
    const float attackSpeed = static_cast<float>(global->InitialAttackSpeed());
    if (SavedKeys::Get(SavedKeys::kSpeedBullet) == 0.0f)
        SavedKeys::Set(SavedKeys::kSpeedBullet, attackSpeed);
    for (const SavedKeys::IntKey* price :
         {&SavedKeys::kPSpeed, &SavedKeys::kPPower, &SavedKeys::kPCoins}) {
        if (SavedKeys::Get(*price) == 0) SavedKeys::Set(*price, global->InitialUpgradeCoins());
    }
    if (SavedKeys::Get(SavedKeys::kISpeed) == 0.0f) SavedKeys::Set(SavedKeys::kISpeed, attackSpeed);
    if (SavedKeys::Get(SavedKeys::kIPower) == 0) SavedKeys::Set(SavedKeys::kIPower, 100);
    if (SavedKeys::Get(SavedKeys::kICoins) == 0) SavedKeys::Set(SavedKeys::kICoins, 100);
}

void GameManager::Awake() {
    GiveStartingValues();
    upgrades.Initialize();
    home.Initialize();
    amountOfCoins = SavedKeys::Get(SavedKeys::kAmountOfCoins);
    if (!cannonShootPath_.empty()) cannonShoot = eng::AudioClip::Load(cannonShootPath_);
    if (!getCoinPath_.empty()) getCoin = eng::AudioClip::Load(getCoinPath_);
    if (!balDestructionPath_.empty()) balDestruction = eng::AudioClip::Load(balDestructionPath_);
}

void GameManager::Start() {
    instace_ = this;
    eng::PlayerPrefs::Flush();
    soundAudio = gameObject()->AddComponent<eng::AudioSource>();
    soundAudio->playOnAwake = false;
    soundAudio->SetVolume(soundVolume);
    // The music starts with the first game scene and then carries on across scene changes.
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(SoundId::kMusic);
    home.FirstFrame();
}

void GameManager::OnDestroy() {
    // Another manager may have taken the slot since, and its pointer must survive the end of this
    // one.
    if (instace_ == this) instace_ = nullptr;
}

// --- every physics step, focus and quit ----------------------------------------------------

void GameManager::FixedUpdate() {
    UpdateData();
    if (moneyPannel && time < eng::Time::time()) moneyPannel->SetBool(AnimParam::kAddMoney, false);
    UpdateRunStats();
}

void GameManager::UpdateData() {
    // Runs every physics step: each text is rebuilt only when the number behind it changed.
    home.ShowSwitches();  // the settings dialog may have turned one
    if (shownScore_.Changed(textScore, score)) SetText(textScore, std::to_string(score));
    // Coins still flying to the counter are not on it yet: it counts up as they land.
    const CoinFeel* feel = CoinFeel::instance();
    coinCounter_.Show(textMoney, amountOfCoins - (feel ? feel->inAir() : 0),
                      eng::Time::unscaledTime());
    upgrades.UpdateLabels();
}

void GameManager::UpdateRunStats() const {
    RunStats& stats = RunStats::Get();
    stats.score = score;
    stats.coins = amountOfCoins;
    LevelGenerator* level = LevelGenerator::instance();
    stats.level = level ? level->initialLevel : SavedKeys::Get(SavedKeys::kLevel);
}

void GameManager::OnApplicationFocus(bool focus) {
    if (focus) home.UpdateLuckyCard();
    if (!focus && DesktopPrefs::FocusPause()) PauseForFocusLoss();
}

void GameManager::PauseForFocusLoss() {
    // Only a running arena with no dialog up: a defeat or a pass already waits for the player.
    if (!pause || !pause->activeInHierarchy() || eng::World::Get().sceneName() != "main") return;
    UIMgr* ui = UIMgr::Instance();
    if (!ui || ui->currentView()) return;
    PauseOrBeiginGame();
}

void GameManager::OnApplicationQuit() {
    eng::PlayerPrefs::Flush();
}

void GameManager::PauseOrBeiginGame() {
    if (IView* view = UIMgr::GetView("PauseDialog")) view->Open();
}

// --- the sounds ----------------------------------------------------------------------------

// The volley and the coin play through the shared effects, each on a voice of its own: a shot
// never cuts a coin off.
eng::Routine GameManager::CannonShootSound() {
    SoundFx::Shot();
    co_return;
}

eng::Routine GameManager::GetCoinSound() {
    SoundFx::Coin();
    co_return;
}

void GameManager::BallDestructionSound() {
    SoundFx::Burst();
}

// --- start, game over, revive --------------------------------------------------------------

eng::Routine GameManager::ChangeLevel(std::string levelName) {
    return RunLinks::Get().fadeAndLoad(std::move(levelName));
}

void GameManager::StartGame() {
    if (starting_) return;  // the fade is already under way
    starting_ = true;
    StartCoroutine(ChangeLevel("main"));
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, HomeClickTab::kPlay);
}

void GameManager::GameOver() {
    if (endlessRun) {
        // Measurement runs: the defeat is counted and play goes on.
        ++RunStats::Get().defeats;
        return;
    }
    // Balls that touch the cannon while the defeat is being handled change nothing.
    if (runOver_) return;
    runOver_ = true;
    if (destroyAllBalls) destroyAllBalls->SetActive(true);
    SetText(gameOverScoreText, std::to_string(score));
    const std::string level = "LEVEL " + std::to_string(SavedKeys::Get(SavedKeys::kLevel));
    const LevelGenerator* generator = LevelGenerator::instance();
    const float value = generator && generator->content ? generator->content->fillAmount : 0.0f;
    SavedKeys::Set(SavedKeys::kNumberOfPlayedGames,
                   SavedKeys::Get(SavedKeys::kNumberOfPlayedGames) + 1);
    eng::PlayerPrefs::Flush();
    ++RunStats::Get().defeats;
    UpdateRunStats();
    if (RunLinks::Get().openDieDialog)
        RunLinks::Get().openDieDialog(level, std::to_string(score), value);
}

void GameManager::ReLive() {
    if (RunLinks::Get().forgetAliveBalls) RunLinks::Get().forgetAliveBalls();
    if (destroyAllBalls) destroyAllBalls->SetActive(false);
    runOver_ = false;
    ++RunStats::Get().revives;
}

// --- coin amounts as the home shows them ---------------------------------------------------

double GameManager::ConvertToThousands(int32_t amount) {
    // Exact decimal rounding on the integer: thousandths to tenths, halves to even.
    const int64_t a = amount;
    const int64_t magnitude = a < 0 ? -a : a;
    int64_t tenths = magnitude / 100;
    const int64_t rest = magnitude % 100;
    if (rest > 50 || (rest == 50 && tenths % 2 == 1)) ++tenths;
    const double value = static_cast<double>(tenths) / 10.0;
    return a < 0 ? -value : value;
}

std::string GameManager::CoinText(int32_t amount) {
    if (amount < 1000) return std::to_string(amount);
    return ValueText::FromDouble(ConvertToThousands(amount)) + "k";
}
