#pragma once
// The real arena scene and templates from the built resource folder, a store of its own, the
// virtual clock and scripted input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "game/arena/enemies.h"
#include "game/arena/generate_enemies.h"
#include "game/arena/object_pool.h"
#include "game/arena/player.h"
#include "game/config/config_mgr.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "support/process_fixture.h"

class ArenaTest : public ProcessTest {
  protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // A player who has been to the home screen once.
        SavedKeys::Set(SavedKeys::kLevel, 1);
        SavedKeys::Set(SavedKeys::kPowerBullet, 3.0f);
        SavedKeys::Set(SavedKeys::kISpeed, 3.0f);
        SavedKeys::Set(SavedKeys::kSpeedBullet, 3.0f);
    }

    /// A fresh start inside one test (for tables of cases).
    void Restart() {
        TearDown();
        SetUp();
    }
    /// Loads the arena. Without spawning, the spawner brings no ball of its own.
    void LoadArena(bool spawning = true) {
        // A player who has already hit a ball: the first ball comes at once.
        SavedKeys::Set(SavedKeys::kAimTaught, 1);
        ASSERT_TRUE(eng::World::Get().LoadSceneNow("main"));
        if (!spawning) Spawner()->n = -1000;
    }
    /// Runs n frames of 1/60 s; a press, move or release given before shows in the first.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::World::Get().Frame(1.0f / 60.0f);
            eng::Input::BeginFrame();
        }
    }
    static GenerateEnemies* Spawner() {
        return eng::World::Get().FindObjectOfType<GenerateEnemies>(true);
    }
    static GameManager* Manager() { return eng::World::Get().FindObjectOfType<GameManager>(true); }
    static LevelGenerator* Levels() {
        return eng::World::Get().FindObjectOfType<LevelGenerator>(true);
    }
    static Player* Cannon() { return eng::World::Get().FindObjectOfType<Player>(true); }

    /// Active objects whose name is name, in the order they were made.
    static std::vector<eng::GameObject*> Active(const std::string& name) {
        std::vector<eng::GameObject*> out;
        for (const auto& root : eng::World::Get().roots()) {
            if (!root->destroyed() && root->activeSelf() && root->name() == name)
                out.push_back(root.get());
        }
        return out;
    }
    /// A ball from the pool at a place, with the life given.
    static Enemies* Ball(int kind, eng::Vec3 at, int life) {
        eng::GameObject* go = ObjectPool::Instance().Spawn("ball_" + std::to_string(kind), at);
        auto* ball = go->GetComponent<Enemies>();
        ball->ballLife = life;
        go->transform().SetLocalScale({Enemies::kScales[kind], Enemies::kScales[kind], 1});
        return ball;
    }
    /// A bullet from the cannon's pool, touching nothing yet.
    static eng::Collider2D* BulletCollider() {
        eng::GameObject* templ = Cannon()->templateRocket->gameObject();
        return ObjectPool::Instance().Spawn(templ, {0, 8, 0}, 0)->GetComponent<eng::Collider2D>();
    }
    /// Sets the ways-per-level tuning for one test.
    struct WaysPerLevel {
        explicit WaysPerLevel(int value)
            : row(const_cast<GlobalCfg*>(ConfigMgr::Instance().Global())) {
            saved = row->addBulletWayWasteLevels;
            row->addBulletWayWasteLevels = value;
        }
        ~WaysPerLevel() { row->addBulletWayWasteLevels = saved; }
        GlobalCfg* row;
        int saved;
    };
};
