/*
 * Builds a small world for each dialog test and drives it by finger taps, host replies and clock
 * steps. SetUp lays out a resource folder under dir(), installs the recording host, then
 * instantiates the UI manager; LoadArena later loads the real arena into that same world. Taps go
 * through PressAt as pointer input, while Reply posts text to the host and runs a frame so that
 * replies_ can deliver it. The checks then read what the host recorded, the logs and the dialogs'
 * own state. The host and ui pointers are set in SetUp, so the helpers depend on it having
 * succeeded.
 */
#include "dialogs_fixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_builder.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/arena/generate_enemies.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/platform_to_game.h"
#include "game/core/run_stats.h"
#include "game/devtools/autoplay_dialogs.h"
#include "game/screens/die_dialog.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"

namespace fs = std::filesystem;

void DialogTest::SetUp() {
    ProcessTest::SetUp();
    fs::create_directories(dir() / "res" / "scenes");
    // The build's resources with the real arena, and a bare home scene.
    const fs::path built = ORB_TEST_RESOURCES;
    // The scenes folder is left out because it must be a real directory here: menu.json is written
    // into it below, and through a link that write would land in the build's own resources.
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "scenes")
            fs::create_symlink(entry.path(), dir() / "res" / entry.path().filename());
    }
    fs::create_symlink(built / "scenes" / "main.json", dir() / "res" / "scenes" / "main.json");
    std::ofstream(dir() / "res" / "scenes" / "menu.json") << R"({"name": "menu", "objects": []})";
    UseResources(dir() / "res");
    eng::AudioDevice::ForceSilent(true);
    // A player who has been to the home screen once.
    SavedKeys::Set(SavedKeys::kLevel, 1);

    host = std::make_shared<TestHost>();
    NativeHost::Install(GameToPlatform::kHostClass, host);
    eng::World& world = eng::World::Get();
    world.AddSystem(&replies_);
    world.CreateObject("PlatformToGame")->AddComponent<PlatformToGame>();
    // The release receiver switches logging off; the tests read the log.
    eng::Log::SetEnabled(true);

    // The UI manager and its canvases, as the scenes hold them.
    eng::GameObject* root = eng::Templates::Load("UI/UIRoot");
    ASSERT_NE(root, nullptr);
    ui = world.Instantiate(*root)->GetComponent<UIMgr>();
    ASSERT_NE(ui, nullptr);
    ui->dealayTime = 3;
}

void DialogTest::TearDown() {
    // The world was given the address of replies_, a member of this fixture, so it is taken out
    // before the fixture goes away.
    eng::World::Get().RemoveSystem(&replies_);
    ProcessTest::TearDown();
}

// A failed ASSERT returns from this function alone, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop the test too.
void DialogTest::LoadArena(bool spawning) {
    // A player who has already hit a ball: the first ball comes at once.
    SavedKeys::Set(SavedKeys::kAimTaught, 1);
    ASSERT_TRUE(eng::World::Get().LoadSceneNow("main"));
    Frames(1);
    // What the dialogs hide and show: the pause button and the level strip.
    ASSERT_NE(GameManager::instace(), nullptr);
    ASSERT_NE(GameManager::instace()->pause, nullptr);
    ASSERT_NE(GameManager::instace()->destroyAllBalls, nullptr);
    ASSERT_NE(LevelGenerator::instance(), nullptr);
    ASSERT_NE(LevelGenerator::instance()->level_status, nullptr);
    ASSERT_NE(LevelGenerator::instance()->content, nullptr);
    if (!spawning) {
        if (auto* spawner = eng::World::Get().FindObjectOfType<GenerateEnemies>())
            spawner->n = -1000;
    }
}

namespace {
// Press and release get a world frame of 1/60 s each, so a tap also moves the clock on by two
// frames, which tests with tight timing have to count.
void PressAt(eng::Vec2 fraction) {
    eng::Input::BeginFrame();
    eng::Input::PointerDown(fraction);
    eng::World::Get().Frame(1.0f / 60.0f);
    eng::Input::BeginFrame();
    eng::Input::PointerUp();
    eng::World::Get().Frame(1.0f / 60.0f);
    eng::Input::BeginFrame();
}
}  // namespace

void DialogTest::Tap(eng::GameObject* object) {
    ASSERT_NE(object, nullptr);
    eng::Vec2 at;
    ASSERT_TRUE(AutoplayDialogs::CentreOf(object, at)) << object->name() << " is not on screen";
    PressAt(at);
}

void DialogTest::TapAnywhere() {
    PressAt({0.3f, 0.2f});
}

void DialogTest::Reply(const std::string& text) {
    host->PostResponse(text);
    Frames(1);
}

// Reads the event name from the first argument and the tab from the fourth; shorter calls are
// skipped first, which keeps the indexing in bounds.
int DialogTest::Events(const std::string& name, const std::string& tab) const {
    int n = 0;
    for (const auto& call : host->calls()) {
        if (call.method != "Upload103Bridge" || call.args.size() < 4) continue;
        const auto* code = std::get_if<std::string>(&call.args[0]);
        const auto* t = std::get_if<std::string>(&call.args[3]);
        // With "*" a call counts even if its fourth argument is no string and t is null; for a
        // named tab, t is tested before it is read.
        if (code && *code == name && (tab == "*" || (t && *t == tab))) ++n;
    }
    return n;
}

bool DialogTest::Logged(const std::string& line) const {
    for (const auto& l : logs) {
        if (l == line) return true;
    }
    return false;
}

std::string DialogTest::ToastText() {
    Toast* toast = UIMgr::GetView<Toast>();
    return toast->lb_message ? toast->lb_message->text() : std::string();
}

DieDialog* DialogTest::Die() {
    return UIMgr::GetView<DieDialog>();
}

// A closing dialog keeps its object active until the pop ends, so activeSelf alone would still
// report it as open. Asking loaded() first spares a view that was not loaded the other two
// questions.
bool DialogTest::Showing(const Dialog* dialog) {
    return dialog->loaded() && dialog->gameObject()->activeSelf() && !dialog->closing();
}
