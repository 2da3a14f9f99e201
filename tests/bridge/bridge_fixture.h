#pragma once
// A clean world with the test host installed, the reply system taking its messages each frame,
// a receiver in the scene, a fresh preference file and a clock synced in a fixed time zone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/host_reply_system.h"
#include "game/bridge/platform_to_game.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/time_mgr.h"
#include "host/test/test_host.h"
#include "support/process_fixture.h"

class BridgeTest : public ProcessTest {
  protected:
    void SetUp() override {
        ProcessTest::SetUp();
        setenv("TZ", "CST-8", 1);
        tzset();
        host = std::make_shared<TestHost>();
        NativeHost::Install(GameToPlatform::kHostClass, host);
        eng::World::Get().AddSystem(&replies_);
        receiver = eng::World::Get().CreateObject("PlatformToGame")->AddComponent<PlatformToGame>();
        // The release receiver switches logging off; the tests read the log.
        eng::Log::SetEnabled(true);
    }
    void TearDown() override {
        eng::World::Get().RemoveSystem(&replies_);
        ProcessTest::TearDown();
    }

    /// One frame: the host's queued messages reach the receiver.
    static void Frame() { eng::World::Get().Frame(1.0f / 60.0f); }
    /// The host replies, and the next frame delivers it.
    void Reply(const std::string& text) {
        host->PostResponse(text);
        Frame();
    }
    /// Syncs the clock with the server's time, as the loading screen does.
    static void SyncServer(DateTime t) {
        TimeMgr::Instance().isUseNetTime = true;
        TimeMgr::Instance().SyncTime(t);
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : logs) {
            if (l == line) return true;
        }
        return false;
    }
    bool LoggedContaining(const std::string& part) const {
        for (const auto& l : logs) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::shared_ptr<TestHost> host;
    PlatformToGame* receiver = nullptr;

  private:
    HostReplySystem replies_;
};
