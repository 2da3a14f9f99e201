#include "game/session/game_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/animator.h"
#include "game/audio/audio_mgr.h"
#include "game/audio/sound_fx.h"
#include "game/config/config_mgr.h"
#include "game/config/sound_ids.h"
#include "game/core/anim_params.h"
#include "game/core/run_stats.h"
#include "game/session/level_generator.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(GameManager);
ORB_REGISTER_RESET(ResetStage::State, [] { GameManager::endlessRun = false; });

void GameManager::Fields(eng::FieldVisitor& v) {
    v.Field("layer", layer);
    v.Ref("moneyPannel", moneyPannel);
    v.Field("cannonShoot", cannonShootPath_);
    v.Field("getCoin", getCoinPath_);
    v.Field("balDestruction", balDestructionPath_);
    v.Ref("ballDestruction", ballDestruction);
    v.Ref("destroyAllBalls", destroyAllBalls);
    v.Field("soundVolume", soundVolume);
    HomeFields(v);
    UpgradeFields(v);
}

void GameManager::GiveStartingValues() {
    const GlobalCfg* global = ConfigMgr::Instance().Global();
    if (!global) return;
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
    Initialize();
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
    FirstFrameHome();
}

void GameManager::FixedUpdate() {
    UpdateData();
    if (moneyPannel && time < eng::Time::time()) moneyPannel->SetBool(AnimParam::kAddMoney, false);
    UpdateRunStats();
}

void GameManager::OnDestroy() {
    if (instace_ == this) instace_ = nullptr;
}

void GameManager::UpdateRunStats() const {
    RunStats& stats = RunStats::Get();
    stats.score = score;
    stats.coins = amountOfCoins;
    LevelGenerator* level = LevelGenerator::instance();
    stats.level = level ? level->initialLevel : SavedKeys::Get(SavedKeys::kLevel);
}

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
