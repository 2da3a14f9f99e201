#include "game/devtools/arena_launch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "game/arena/generate_enemies.h"
#include "game/arena/object_pool.h"
#include "game/config/config_mgr.h"
#include "game/devtools/autoplay_bot.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"

namespace {

// The busy arena: every gun at once against many tough balls, kept going through hits.
constexpr int kBusyLevel = 400;     // lower bound of a ball's life; target far out of reach
constexpr int kBusyBallLife = 800;  // upper bound of a ball's life
constexpr float kBusyShotsPerSecond = 20;
constexpr int kBusyBalls = 40;  // balls in the arena, topped up as they go (by default)
constexpr int kBusySkillSeconds = 1000000;
// Pooled objects made at the start for kBusyBalls balls; more balls scale them.
const std::pair<const char*, size_t> kBusyPools[] = {
    {"ball_1", 24}, {"ball_2", 48}, {"ball_3", 72}, {"ball_4", 96}, {"money", 48}};

ORB_KEPT_ACROSS_RESETS("set from the command line at start-up");
std::filesystem::path g_scenarioDir;

/// Keeps the busy arena full: it fills the arena with balls all over at the start, then lets
/// the spawner bring one more each time the last one has slid in, up to its number of balls.
class BusyArena : public eng::WorldSystem {
  public:
    void Arm(int balls) {
        filled_ = false;
        balls_ = balls;
    }
    void FixedStep() override {
        GenerateEnemies* spawner = GenerateEnemies::instance();
        if (!spawner || eng::World::Get().sceneName() != "main") return;
        if (!filled_) {
            filled_ = true;
            // Enough of everything for the whole run, so that play makes no new objects.
            const size_t scale = (static_cast<size_t>(balls_) + kBusyBalls - 1) / kBusyBalls;
            for (const auto& [name, count] : kBusyPools)
                ObjectPool::Instance().Prewarm(name, count * scale);
            for (int i = 0; i < balls_; ++i) {
                const eng::Vec3 at{eng::Random::Range(-2.3f, 2.3f), eng::Random::Range(-1.0f, 4.0f),
                                   0};
                eng::GameObject* ball = spawner->HandOut(eng::Random::RangeInclusive(1, 3), at, -1);
                if (auto* body = ball ? ball->GetComponent<eng::Rigidbody2D>() : nullptr) {
                    body->SetBodyType(eng::RigidbodyType2D::Dynamic);
                }
            }
        }
        const bool slideOver = spawner->stopTranslate || !spawner->clone;
        const int count = spawner->numberAliveBalls;
        spawner->n = slideOver && count < balls_ ? count : count - 1;
    }

  private:
    bool filled_ = true;
    int balls_ = kBusyBalls;
};

ORB_KEPT_ACROSS_RESETS("the busy arena's counts, set from the command line");
BusyArena g_busy;

void RemoveScenarioDir() {
    std::error_code ec;
    if (!g_scenarioDir.empty()) std::filesystem::remove_all(g_scenarioDir, ec);
}

bool OpenTemporaryStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orbstrike-scenario-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        eng::Log::Error("scenario: no temporary folder for its store");
        return false;
    }
    g_scenarioDir = pattern;
    std::atexit(RemoveScenarioDir);
    eng::PlayerPrefs::Open(g_scenarioDir / eng::PlayerPrefs::kFileName);
    return true;
}

void PrepareBusy(int balls) {
    const GlobalCfg* global = ConfigMgr::Instance().Global();
    const int perWay =
        global && global->AddBulletWayWasteLevels() > 0 ? global->AddBulletWayWasteLevels() : 1;
    SavedKeys::Set(SavedKeys::kDengjis, 4 * perWay);
    SavedKeys::Set(SavedKeys::kISpeed, kBusyShotsPerSecond);
    SavedKeys::Set(SavedKeys::kSpeedBullet, kBusyShotsPerSecond);
    SavedKeys::Set(SavedKeys::kPowerBullet, 1.0f);
    SavedKeys::Set(SavedKeys::kLevel, kBusyLevel);
    SavedKeys::Set(SavedKeys::kHarderLevel, LevelGenerator::LevelTarget(kBusyLevel));
    SavedKeys::Set(SavedKeys::kHarderBalls, kBusyBallLife);
    eng::PlayerPrefs::Flush();
    GameModel::Instance().SetScatteringProps_t(kBusySkillSeconds);
    // The cannon takes hits without the run ending, and the spawner keeps the arena full.
    GameManager::endlessRun = true;
    eng::World::Get().AddSystem(&g_busy);
    eng::World::Get().OnSceneLoaded([balls](const std::string& scene) {
        if (scene != "main") return;
        if (auto* spawner = eng::World::Get().FindObjectOfType<GenerateEnemies>(true))
            spawner->n = -1;
        g_busy.Arm(balls);
    });
}

// The skills arena: a few levels in, charges of both skills, and a freeze under way (as if it
// had been started before the scene changed), so both buttons and the snow show at once.
constexpr int kSkillsLevel = 6;
constexpr int kSkillsCharges = 3;
constexpr int kSkillsFreezeSeconds = 15;

void PrepareSkills() {
    SavedKeys::Set(SavedKeys::kLevel, kSkillsLevel);
    SavedKeys::Set(SavedKeys::kHarderBalls, LevelGenerator::BallLifeBound(kSkillsLevel));
    eng::PlayerPrefs::Flush();
    PlayerPrefsMgr::ResetInstance();
    PlayerPrefsMgr::Instance().SetScatteringProps(kSkillsCharges);
    PlayerPrefsMgr::Instance().SetFrozenProps(kSkillsCharges);
    PlayerPrefsMgr::Instance().SaveRecord();
    GameModel::Instance().SetFrozenProps_t(kSkillsFreezeSeconds);
}

// The dusk sky: the third background and the pink cannon bought and worn, to look at the home
// screen and the arena on the warmest sky (its decorations, the bullets' contrast).
constexpr int kDuskBackground = 2;
constexpr int kPinkCannon = 6;

void PrepareDusk() {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    prefs.SetBackGroundState(0, EBackGroundState::UnLocked);
    prefs.SetBackGroundState(kDuskBackground, EBackGroundState::UnLocked);
    prefs.SetCurBackGround(kDuskBackground);
    prefs.SetCannonState(0, ECannonState::UnLocked);
    prefs.SetCannonState(kPinkCannon, ECannonState::UnLocked);
    prefs.SetCurCannon(kPinkCannon);
    prefs.SaveRecord();
    SavedKeys::Set(SavedKeys::kActiveCannon, "cannon_" + std::to_string(kPinkCannon));
    eng::PlayerPrefs::Flush();
}

}  // namespace

void StartAutoplay() {
    if (SavedKeys::Get(SavedKeys::kLevel) == 0) {
        SavedKeys::Set(SavedKeys::kLevel, 1);
        eng::PlayerPrefs::Flush();
    }
    AutoplayBot::Instance().Start();
}

bool PrepareScenario(const std::string& name, int balls) {
    if (name != "busy" && name != "skills" && name != "dusk") {
        eng::Log::Error("unknown scenario \"" + name + "\"");
        return false;
    }
    if (!OpenTemporaryStore()) return false;
    if (name == "busy") {
        PrepareBusy(balls > 0 ? balls : kBusyBalls);
    } else if (name == "skills") {
        PrepareSkills();
    } else {
        PrepareDusk();
    }
    return true;
}
