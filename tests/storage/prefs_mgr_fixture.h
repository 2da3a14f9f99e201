#pragma once
// A fresh preference file, encrypted store and clock for each test, in a fixed time zone
// (UTC+8, no summer time) so local dates do not depend on the machine.
#include <stdlib.h>
#include <time.h>

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/time_mgr.h"
#include "storage_fixture.h"

class PrefsMgrTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        setenv("TZ", "CST-8", 1);
        tzset();
        SyncServer(TimeUtil::Make(2024, 5, 1, 12, 0, 0));
    }

    /// Syncs the clock as the loading screen does with the server's time.
    static void SyncServer(DateTime t) {
        TimeMgr::Instance().isUseNetTime = true;
        TimeMgr::Instance().SyncTime(t);
    }
    /// Lets seconds of real time pass on the engine's virtual clock.
    static void Advance(double seconds) {
        for (; seconds > 1e-9; seconds -= eng::Time::kMaxDelta) {
            eng::Time::BeginFrame(
                static_cast<float>(std::min<double>(seconds, eng::Time::kMaxDelta)));
        }
    }
    /// Saves, drops everything in memory and reopens the file, as the next start of the game.
    PlayerPrefsMgr& Restart() {
        PlayerPrefsMgr::Instance().SaveRecord();
        ProcessTest::Restart();
        return PlayerPrefsMgr::Instance();
    }
};
