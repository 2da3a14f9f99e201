// The level generator's progress and level change: the header and status-strip texts, the bar
// every frame, the pass actions once per level, and the way on to the next level.
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/config/sound_ids.h"
#include "game/core/anim_params.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/session/run_links.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"

namespace {

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetFill(eng::Image* image, float fraction) {
    if (image) image->fillAmount = fraction;
}

/// The cannon's control: the Player component of the object "Player".
void SetCannonEnabled(bool on) {
    eng::GameObject* player = eng::World::Get().Find("Player");
    if (eng::Component* control = player ? player->GetComponentByName("Player") : nullptr) {
        control->SetEnabled(on);
    }
}

}  // namespace

void LevelGenerator::SendSkillEvents() {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    Utils::Upload103(AnalyticsEvent::kSkill, SkillEntrance::kFireRate,
                     std::to_string(prefs.Property1()));
    Utils::Upload103(AnalyticsEvent::kSkill, SkillEntrance::kFirePower,
                     std::to_string(prefs.Property2()));
    Utils::Upload103(AnalyticsEvent::kSkill, SkillEntrance::kCoinValue,
                     std::to_string(prefs.Property3()));
}

void LevelGenerator::Fields(eng::FieldVisitor& v) {
    v.Ref("DoneSlider", DoneSlider);
    v.Ref("level_left", level_left);
    v.Ref("level_right", level_right);
    v.Ref("level_left_", level_left_);
    v.Ref("level_right_", level_right_);
    v.Ref("levelCompletedText", levelCompletedText);
    v.Ref("scoreLevelDone", scoreLevelDone);
    v.Ref("content", content);
    v.Ref("levelComplete", levelComplete);
    v.Ref("destroyAllBalls", destroyAllBalls);
    v.Ref("img_moneyIcon", img_moneyIcon);
    v.Ref("level_status", level_status);
    SkillFields(v);
}

void LevelGenerator::Start() {
    instance_ = this;
    const int32_t l = initialLevel;
    SetText(level_left, "LEVEL " + std::to_string(l));
    SetText(level_right, std::to_string(l + 1));
    SetText(level_left_, std::to_string(l));
    SetText(level_right_, std::to_string(l + 1));
    const bool lucky = GameModel::Instance().IsOpenLuckyDogSystem();
    if (img_moneyIcon) img_moneyIcon->SetActive(lucky);
    // With the cash-reward programme on, the chapter-start dialog sends them.
    if (!lucky) SendSkillEvents();
    StartSkills();
    RunStats::Get().level = l;
}

void LevelGenerator::Update() {
    BarStatus(harderStatusLevel);
}

float LevelGenerator::Fraction(int32_t score, int32_t hLevel) {
    if (hLevel < 1) return 0;
    return static_cast<float>(score) / static_cast<float>(hLevel);
}

std::string LevelGenerator::PercentText(float fraction) {
    const float percent = std::nearbyint(fraction * 100.0f);  // halves to even
    return std::to_string(static_cast<long long>(percent)) + "% completed";
}

void LevelGenerator::BarStatus(int32_t hLevel) {
    GameManager* gm = GameManager::instace();
    const int32_t score = gm ? gm->score : 0;
    const float fraction = Fraction(score, hLevel);
    // Texts are rebuilt only when their numbers change (this runs every frame).
    const auto percent = static_cast<int64_t>(std::nearbyint(fraction * 100.0f));
    if (gm && shownPercent_.Changed(gm->percentPassedLevel, percent)) {
        SetText(gm->percentPassedLevel, PercentText(fraction));
    }
    SetFill(DoneSlider, fraction);
    SetFill(content, fraction);
    if (shownLevel_.Changed(levelCompletedText, initialLevel)) {
        SetText(levelCompletedText, "Level " + std::to_string(initialLevel) + " completed!");
    }
    if (shownScore_.Changed(scoreLevelDone, score)) SetText(scoreLevelDone, std::to_string(score));
    if (fraction < 1 || isSuccess) return;
    // Bullets already in flight when a ball touched the cannon can still reach the target. The
    // defeat is decided first: a pass dialog opened over it would hide it, and the run would
    // go on under a defeat nobody can answer. After a revive the kept score passes the level.
    if (gm && gm->runOver()) return;
    // A pause tapped in this very frame has already stopped time: the pass waits for the game
    // to run again, or the dialogs after it (the chapter card, the lucky spin's give-up) would
    // wait on game time that never passes.
    if (eng::Time::timeScale() <= 0) return;

    isSuccess = true;
    SetText(level_left_, std::to_string(initialLevel));
    SetText(level_right_, std::to_string(initialLevel + 1));
    const int savedLevel = SavedKeys::Get(SavedKeys::kLevel);
    GameToPlatform::PlayFullAd(savedLevel);
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    Utils::Upload103(AnalyticsEvent::kLevelPass, std::to_string(prefs.CurBackGround() + 1),
                     std::to_string(prefs.CurCannon() + 1));
    Utils::Upload103(AnalyticsEvent::kLevelPassAll, {}, std::to_string(savedLevel));
    SetCannonEnabled(false);
    if (destroyAllBalls) destroyAllBalls->SetActive(true);
    SoundFx::Sting(SoundId::kLevelPass);
    if (RunLinks::Get().openPassDialog) RunLinks::Get().openPassDialog(savedLevel);
}

void LevelGenerator::NextLevel() {
    if (levelComplete) levelComplete->SetBool(AnimParam::kAppear, false);
    SetCannonEnabled(true);
    if (destroyAllBalls) destroyAllBalls->SetActive(false);
    if (GameManager* gm = GameManager::instace()) gm->score = 0;
    CreateLevel();
    isSuccess = false;
    const RunLinks& links = RunLinks::Get();
    if (GameModel::Instance().IsOpenLuckyDogSystem() && links.openChapterStart &&
        links.openChapterStart())
        return;
    if (links.forgetAliveBalls) links.forgetAliveBalls();
    SendSkillEvents();
}

void LevelGenerator::CreateLevel() {
    SetFill(content, 0);
    const int32_t l = initialLevel + 1;
    initialLevel = l;
    harderStatusBalls = BallLifeBound(l);
    harderStatusLevel = LevelTarget(l);
    SetText(level_left, "LEVEL " + std::to_string(l));
    SetText(level_right, std::to_string(l + 1));
    // The header's bar carries the level-status numbers too: keep them on the new level, or the
    // bar reads "2 ... 4" under "LEVEL 3".
    SetText(level_left_, std::to_string(l));
    SetText(level_right_, std::to_string(l + 1));
    SavedKeys::Set(SavedKeys::kLevel, l);
    SavedKeys::Set(SavedKeys::kHarderLevel, harderStatusLevel);
    SavedKeys::Set(SavedKeys::kHarderBalls, harderStatusBalls);
    eng::PlayerPrefs::Flush();
    RunStats::Get().level = l;
}
