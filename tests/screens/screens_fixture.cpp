/*
 * Plays the game frame by frame against a host that records what it is asked. Set-up pins what
 * could differ between runs, gives the host default answers and adds the system that carries
 * replies into the frame loop. Input helpers set one input state and run a frame before setting
 * the next. Host traffic is checked from both ends: a posted reply arrives with the next frame,
 * and Events counts the calls already recorded. PassLevel forces the score and then expects the
 * dialog that PassDialog derives from the switch and the saved level.
 */
#include "screens_fixture.h"

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/bridge/game_to_platform.h"
#include "game/core/run_stats.h"
#include "game/devtools/autoplay_dialogs.h"
#include "game/screens/natual_reward_dialog.h"
#include "game/screens/page_links.h"
#include "game/screens/splash_view.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/storage/time_mgr.h"
#include "game/ui/dialog.h"
#include "game/ui/ui_mgr.h"

namespace fs = std::filesystem;

void ScreenTest::SetUp() {
    ProcessTest::SetUp();
    // POSIX writes the offset with its sign reversed, so "CST-8" is eight hours ahead of UTC. The
    // C library takes up the new value at tzset.
    setenv("TZ", "CST-8", 1);
    tzset();
    eng::Random::Seed(3);
    eng::AudioDevice::ForceSilent(true);

    host = std::make_shared<TestHost>();
    // Defaults only: a test can give another answer before it loads a scene.
    host->Answer("GetLuckyDogSwitchBridge", false);
    host->Answer("GetVersionCodeBridge", int32_t{7});
    host->Answer("GetLevelTargetABBridge",
                 std::string(R"({"variable_a":2,"variable_b":5,"variable_c":5})"));
    host->Answer("GetCloseDelayTimeABBridge", std::string(R"({"dealyTime":2})"));
    host->Answer("GetCheckBridge", std::string("0.00"));
    NativeHost::Install(GameToPlatform::kHostClass, host);
    eng::World::Get().AddSystem(&replies_);
}

void ScreenTest::TearDown() {
    // The world was given the address of a member of this fixture, so it must let go before the
    // fixture is destroyed.
    eng::World::Get().RemoveSystem(&replies_);
    ProcessTest::TearDown();
}

void ScreenTest::Load(const std::string& scene) {
    ASSERT_TRUE(eng::World::Get().LoadSceneNow(scene));
    Frames(1);
}

eng::GameObject* ScreenTest::Object(const std::string& path) {
    return eng::World::Get().Find(path);
}

void ScreenTest::Back() {
    eng::Input::BeginFrame();
    eng::Input::KeyDown(eng::KeyCode::Escape);
    Frames(1);
    eng::Input::BeginFrame();
}

void ScreenTest::Tap(eng::GameObject* object) {
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->activeInHierarchy()) << object->name();
    ASSERT_NE(object->GetComponent<eng::RectTransform>(), nullptr);
    eng::Vec2 at;
    ASSERT_TRUE(AutoplayDialogs::CentreOf(object, at)) << object->name() << " is not on screen";
    // Press and release get a frame each, so the scene sees the finger down before it sees it
    // lifted.
    eng::Input::BeginFrame();
    eng::Input::PointerDown(at);
    Frames(1);
    eng::Input::BeginFrame();
    eng::Input::PointerUp();
    Frames(1);
}

void ScreenTest::Reply(const std::string& text) {
    host->PostResponse(text);
    Frames(1);
}

// An empty entrance or tab is matched exactly; "*" is the wildcard. Arguments 0, 2 and 3 are name,
// entrance and tab, and one that is not a string reads as empty. Calls with fewer than five
// arguments are skipped.
int ScreenTest::Events(const std::string& name, const std::string& entrance,
                       const std::string& tab) const {
    int n = 0;
    for (const auto& call : host->calls()) {
        if (call.method != "Upload103Bridge" || call.args.size() < 5) continue;
        auto text = [&](size_t i) {
            const auto* s = std::get_if<std::string>(&call.args[i]);
            return s ? *s : std::string();
        };
        if (text(0) != name) continue;
        if (entrance != "*" && text(2) != entrance) continue;
        if (tab != "*" && text(3) != tab) continue;
        ++n;
    }
    return n;
}

bool ScreenTest::Showing(const Dialog* dialog) {
    // loaded() is asked first, so the object of a view not yet loaded is never touched.
    return dialog->loaded() && dialog->gameObject()->activeSelf() && !dialog->closing();
}

void ScreenTest::PassLevel() {
    LevelGenerator* level = LevelGenerator::instance();
    ASSERT_NE(level, nullptr);
    // Setting the score to the target is enough; the next frame must notice it and set isSuccess.
    GameManager::instace()->score = level->harderStatusLevel;
    Frames(1);
    ASSERT_TRUE(level->isSuccess);
    Seconds(0.3f);  // the dialog's pop
    ASSERT_TRUE(Showing(PassDialog())) << PassDialog()->ViewName();
}

// With the switch on, level 3 gives LotteryDialog and level 4 RewardDialog; with it off, the level
// does not matter. NatualRewardDialog also stands in when the named view is no Dialog.
Dialog* ScreenTest::PassDialog() {
    const bool lucky = GameModel::Instance().IsOpenLuckyDogSystem();
    const int level = SavedKeys::Get(SavedKeys::kLevel);
    const char* name = !lucky           ? "NatualRewardDialog"
                       : level % 3 == 0 ? "LotteryDialog"
                                        : "RewardDialog";
    auto* dialog = dynamic_cast<Dialog*>(UIMgr::GetView(name));
    return dialog ? dialog : UIMgr::GetView<NatualRewardDialog>();
}
