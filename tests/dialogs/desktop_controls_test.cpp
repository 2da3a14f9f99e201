// The desktop's ways to play beside the pointer: the keyboard and the gamepad steer and fire
// the cannon, Enter presses a dialog's main button, F11 toggles fullscreen, and losing the
// window's focus pauses a running arena.
#include <fstream>

#include "dialogs_fixture.h"
#include "engine/core/application.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/input_script.h"
#include "engine/prefs/player_prefs.h"
#include "game/arena/border.h"
#include "game/arena/player.h"
#include "game/core/desktop_prefs.h"
#include "game/core/launch_options.h"
#include "game/core/run_stats.h"
#include "game/screens/die_dialog.h"
#include "game/screens/pause_dialog.h"
#include "game/session/game_manager.h"
#include "game/ui/screenshot_key.h"
#include "game/ui/ui_mgr.h"

namespace {

// Drives the game by input scripts instead of calling the cannon or dialogs, so each test covers
// the way from key or pad to effect.
class DesktopControlsTest : public DialogTest {
  protected:
    /// Plays an input script (frames counted from now) for n frames.
    static void Play(const std::string& script, int n) {
        // Scripts count from 0 but the player is asked by the running frame count, so each event
        // is moved on by it: at frame 40, "15 keyup right" becomes frame 55.
        std::string shifted;
        for (const auto& e : eng::InputScript::Parse(script, "test")) {
            eng::InputEvent moved = e;
            moved.frame += eng::Time::frameCount();
            shifted += eng::InputScript::Format(moved) + "\n";
        }
        eng::InputPlayer player(eng::InputScript::Parse(shifted, "test"));
        for (int i = 0; i < n; ++i) {
            // The order matters: open the input frame, apply this frame's events, then run the
            // world, so an event acts in the frame it names.
            eng::Input::BeginFrame();
            player.Apply(eng::Time::frameCount());
            Frames(1);
        }
        eng::Input::BeginFrame();
    }
    static float CannonX() {
        return eng::World::Get().FindObjectOfType<Player>()->transform().position().x;
    }
    static PauseDialog* Pause() { return UIMgr::GetView<PauseDialog>(); }
};

// The steps build on each other: each one starts from the cannon position and the held keys that
// the one before left.
TEST_F(DesktopControlsTest, ArrowsAndTheGamepadSteerTheCannonToTheEdgeAndSpaceOrAFire) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    const float half = 0.5f * Border::ArenaWidth();
    const float start = CannonX();
    Play("0 keydown right\n15 keyup right\n", 16);
    // Held from frame 0 and released at frame 15, the key moves the cannon in 15 of the 16 frames.
    EXPECT_NEAR(CannonX() - start, Player::kSteerSpeed * 15 / 60.0f, 0.05f);
    Play("0 keydown a\n", 120);
    EXPECT_FLOAT_EQ(CannonX(), -half) << "held left stops at the edge";
    Play("0 keyup a\n1 pad right down\n", 120);
    EXPECT_FLOAT_EQ(CannonX(), half);
    Play("0 pad right up\n1 stick -0.5\n", 31);
    // The pad is let go in frame 0 and the stick acts from frame 1, so 30 of the 31 frames move
    // the cannon, at half speed.
    EXPECT_NEAR(CannonX(), half - 0.5f * Player::kSteerSpeed * 30 / 60.0f, 0.05f);
    Play("0 stick 0\n", 2);
    const float still = CannonX();
    Play("", 10);
    EXPECT_FLOAT_EQ(CannonX(), still);

    // Firing: a held key fires at once and at the rate; letting go restarts the clock.
    const int64_t before = RunStats::Get().bulletsFired;
    // The first shot comes with the press; the 52 held frames, about 0.87 s, leave room for three
    // more.
    Play("0 keydown space\n52 keyup space\n", 53);
    EXPECT_EQ(RunStats::Get().bulletsFired - before, 4);
    Play("0 pad a down\n1 pad a up\n", 2);
    EXPECT_EQ(RunStats::Get().bulletsFired - before, 5) << "a new press fires in its first frame";
}

TEST_F(DesktopControlsTest, LosingTheFocusInARunningArenaPausesAndComingBackDoesNotResume) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    eng::World::Get().SendApplicationFocus(false);
    Frames(1);
    EXPECT_EQ(ui->currentView(), Pause());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    eng::World::Get().SendApplicationFocus(true);
    Seconds(1);
    EXPECT_TRUE(Showing(Pause())) << "the player resumes, not the window";
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // Enter resumes.
    Play("0 key return\n", 1);
    // Long enough for the closing pop and the one-second ramp of the time scale.
    Seconds(1.5f);
    EXPECT_EQ(ui->currentView(), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);

    // Switched off, or with a dialog already up, a focus loss changes nothing.
    DesktopPrefs::SetFocusPause(false);
    eng::World::Get().SendApplicationFocus(false);
    eng::World::Get().SendApplicationFocus(true);
    Frames(1);
    EXPECT_EQ(ui->currentView(), nullptr);
    // Focus pausing is on again, so in the next part only the open dialog can hold the pause back.
    DesktopPrefs::SetFocusPause(true);
    Die()->Open("1", "10", 0.5f);
    Seconds(0.3f);
    eng::World::Get().SendApplicationFocus(false);
    Frames(1);
    EXPECT_EQ(ui->currentView(), Die());
}

TEST_F(DesktopControlsTest, EnterPressesTheMainButtonAndF11TogglesAndRemembersFullscreen) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    Die()->Open("1", "10", 0.5f);
    Seconds(0.3f);
    Play("0 key return\n", 1);
    EXPECT_EQ(host->CallCount("WatchVideoBridge"), 1) << "REVIVE is the defeat's main button";

    std::vector<bool> asked;
    eng::Application::SetFullscreenHandler([&asked](bool on) { asked.push_back(on); });
    Play("0 key f11\n", 1);
    EXPECT_TRUE(eng::Application::isFullscreen());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(DesktopPrefs::kFullscreen, 0), 1);
    Play("0 key f11\n", 1);
    EXPECT_FALSE(DesktopPrefs::Fullscreen());
    // The handler is called once per press, with the new state.
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    // The handler refers to a local vector, so it must be gone before the test returns.
    eng::Application::SetFullscreenHandler(nullptr);
}

// --window WxH or -w: a saved fullscreen is not applied at start for that run and stays saved;
// without the flag the saved choice is applied as before.
TEST_F(DesktopControlsTest, AWindowAskedForAtStartBeatsASavedFullscreenAndLeavesItSaved) {
    struct Case {
        std::vector<std::string> args;
        bool fullscreen;
    } cases[] = {
        {{}, true},
        {{"-w"}, false},
        {{"--windowed"}, false},
        {{"--window", "600x900"}, false},
        {{"--window", "600x900", "-f"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const auto parsed = ParseLaunchOptions(c.args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        eng::Application::SetFullscreen(parsed.options->fullscreen);
        DesktopPrefs::KeepWindowThisRun(parsed.options->KeepsWindow());
        eng::PlayerPrefs::SetInt(DesktopPrefs::kFullscreen, 1);
        DesktopPrefs::Apply();
        EXPECT_EQ(eng::Application::isFullscreen(), c.fullscreen);
        EXPECT_TRUE(DesktopPrefs::Fullscreen()) << "the saved choice is untouched";
    }
    DesktopPrefs::KeepWindowThisRun(false);
    eng::Application::SetFullscreen(false);
    DesktopPrefs::SetFullscreen(false);
}

// F12 asks for the next frame's picture in $XDG_PICTURES_DIR/orbstrike (the data folder when
// that is unset, or relative), and a toast names the file once it is written, or says it failed.
// Ctrl+Q asks the loop to stop, as closing the window does.
TEST_F(DesktopControlsTest, F12TakesAScreenshotThatAToastNamesAndCtrlQQuits) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    std::vector<std::string> asked;
    bool succeed = true;
    eng::Application::SetScreenshotHandler(
        [&](const std::string& path, const eng::Application::ScreenshotDone& done) {
            asked.push_back(path);
            done(succeed);
        });
    const std::filesystem::path pictures = dir() / "Pictures";
    struct Case {
        const char* pictures;  // nullptr: unset
        std::filesystem::path folder;
        bool written;
    } cases[] = {
        {pictures.c_str(), pictures / "orbstrike", true},
        {nullptr, eng::Paths::DataDir(), true},
        {"relative/place", eng::Paths::DataDir(), true},
        {pictures.c_str(), pictures / "orbstrike", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures ? c.pictures : "unset");
        if (c.pictures)
            ::setenv("XDG_PICTURES_DIR", c.pictures, 1);
        else
            ::unsetenv("XDG_PICTURES_DIR");
        succeed = c.written;
        asked.clear();
        Play("0 key f12\n", 2);
        ASSERT_EQ(asked.size(), 1u);
        const std::filesystem::path file = asked[0];
        EXPECT_EQ(file.parent_path(), c.folder);
        EXPECT_TRUE(std::filesystem::is_directory(c.folder));
        EXPECT_EQ(file.extension(), ".png");
        EXPECT_EQ(file.filename().string().rfind("orbstrike-", 0), 0u) << file;
        EXPECT_EQ(ToastText(), c.written ? "Screenshot saved: " + file.filename().string()
                                         : std::string("Screenshot failed"));
    }
    ::unsetenv("XDG_PICTURES_DIR");
    // A name already taken gets a number.
    const auto first = ScreenshotKey::FreeName(pictures, 0);
    std::ofstream(first) << "x";
    const auto second = ScreenshotKey::FreeName(pictures, 0);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    eng::Application::SetScreenshotHandler(nullptr);

    EXPECT_FALSE(eng::Application::quitRequested());
    Play("0 key ctrl+q\n", 1);
    EXPECT_TRUE(eng::Application::quitRequested());
    eng::Application::ClearQuit();
}

}  // namespace
