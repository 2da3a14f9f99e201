/*
 * Builds the world the UI tests run in and gives them ways to act on it and look at the result.
 * SetUp prepares the resource folder, silent sound and the recording host; MakeManagers then adds
 * the canvases and managers and must run before a test uses ui or audio. Tap feeds input through
 * real frames, and Events reads back what the host recorded.
 */
#include "ui_fixture.h"

#include <fstream>

#include "engine/audio/audio_device.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_mgr.h"
#include "game/bridge/game_to_platform.h"
#include "game/ui/ui_mgr.h"

namespace fs = std::filesystem;

void UiTest::SetUp() {
    WorldTest::SetUp();
    fs::create_directories(dir() / "scenes");
    // The build's resources, plus room for bare scenes of our own.
    const fs::path built = ORB_TEST_RESOURCES;
    for (const auto& entry : fs::directory_iterator(built)) {
        // The scenes folder stays a real one, because LoadBareScene writes into it; through a link
        // those files would land in the build's resources.
        if (entry.path().filename() != "scenes")
            fs::create_symlink(entry.path(), dir() / entry.path().filename());
    }
    eng::AudioDevice::ForceSilent(true);
    host = std::make_shared<TestHost>();
    NativeHost::Install(GameToPlatform::kHostClass, host);
}

void UiTest::MakeManagers() {
    auto& world = eng::World::Get();
    eng::GameObject* root = world.CreateObject("UIMgr");
    const char* names[] = {"FullViewCanvas", "DialogCanvas", "GuideCanvas", "OtherCanvas",
                           "ToastCanvas"};
    eng::GameObject* canvases[5];
    for (int i = 0; i < 5; ++i) {
        canvases[i] = world.CreateObject(names[i], root);
        canvases[i]->AddComponent<eng::RectTransform>();
        canvases[i]->AddComponent<eng::Canvas>()->sortingOrder = i * 10;
    }
    ui = root->AddComponent<UIMgr>();
    // The canvases are handed over before the Frames call below, so the manager's first frame
    // finds them set.
    ui->FullViewCanvas = canvases[0];
    ui->DialogCanvas = canvases[1];
    ui->GuideCanvas = canvases[2];
    ui->OtherCanvas = canvases[3];
    ui->ToastCanvas = canvases[4];
    audio = world.CreateObject("AudioMgr")->AddComponent<AudioMgr>();
    Frames(1);
}

void UiTest::LoadBareScene(const std::string& name) {
    std::ofstream(dir() / "scenes" / (name + ".json"))
        << R"({"name": ")" << name << R"(", "objects": []})";
    ASSERT_TRUE(eng::World::Get().LoadSceneNow(name));
}

void UiTest::Tap(float x, float y) {
    eng::Input::BeginFrame();
    // Input takes fractions with y downwards, so (360, 320) becomes (0.5, 0.75).
    eng::Input::PointerDown({x / 720.0f, 1 - y / 1280.0f});
    Frames(1);
    eng::Input::BeginFrame();
    eng::Input::PointerUp();
    Frames(1);
    eng::Input::BeginFrame();
}

int UiTest::Events(const std::string& name) const {
    int n = 0;
    for (const auto& call : host->calls()) {
        // The first argument may be missing or not a string, so both are checked before it is
        // compared.
        if (call.method == "Upload103Bridge" && !call.args.empty() &&
            std::get_if<std::string>(&call.args[0]) &&
            *std::get_if<std::string>(&call.args[0]) == name) {
            ++n;
        }
    }
    return n;
}
