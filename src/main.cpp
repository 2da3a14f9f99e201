// Orb Strike on the desktop: reads the command line, sets up the engine and the host, loads the
// first scene and runs the loop.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "balance/balance_runner.h"
#endif
#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/data_lock.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/private_files.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/app.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/picture_prefetch.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/font_finder.h"
#include "game/config/config_mgr.h"
#include "game/core/desktop_prefs.h"
#include "game/core/key_settings.h"
#include "game/core/launch_options.h"
#include "game/devtools/arena_launch.h"
#include "game/devtools/autoplay_bot.h"
#include "game/devtools/autoplay_screens.h"
#include "game/devtools/number_overlap_check.h"
#include "game/devtools/tour.h"
#include "host_installation.h"
#include "run_report.h"
#include "run_timeline.h"

// The git revision of the build, written by the build into a source of its own.
extern const char* const kOrbRevision;

namespace {

constexpr const char* kStartScene = "Init";
// What the start scene leads to at once: the loading scene and its splash screen.
const std::vector<std::string> kFirstScreen = {"scenes/Loading", "UI/Splash"};
constexpr const char* kArenaScene = "main";
// Headless frames come by the thousand a second: one in this many is timed for the report.
constexpr int kHeadlessFrameSampling = 16;

// Whether the whole report reached the file: a full disk shows only at the flush or the close.
bool WriteReport(const std::string& path, const eng::App& app) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    out << eng::JsonText(ReportFigures(app), 2) << '\n';
    out.flush();
    out.close();
    if (out.fail() && errno == 0) errno = EIO;
    return !out.fail();
}

// Settles the data folder: absolute, locked against a second copy of the game, with the log
// file in it. An exit code when the game must not start, else 0.
int ClaimDataFolder(const std::string& flag) {
    const std::filesystem::path dir =
        flag.empty() ? eng::Paths::DefaultDataDir() : std::filesystem::path(flag);
    if (dir.empty()) {
        std::fprintf(stderr,
                     "orbstrike: no data folder: neither XDG_DATA_HOME nor HOME is an absolute "
                     "path; give one with --data-dir DIR\n");
        return 2;
    }
    if (dir.is_relative()) {
        std::fprintf(stderr, "orbstrike: the data folder must be an absolute path, not \"%s\"\n",
                     dir.c_str());
        return 2;
    }
    eng::Paths::SetDataDir(dir);
    // What an older version left readable by others is its player's alone from now on.
    eng::PrivateFiles::NarrowFiles(eng::Paths::DataDir());
    // The log first, so that a refusal below is in it too.
    if (!eng::Log::OpenFile(dir / "orbstrike.log")) {
        eng::Log::Warning("cannot write the log file in " + dir.string());
    }
    std::string error;
    switch (eng::DataLock::Acquire(eng::Paths::DataDir(), error)) {
        case eng::DataLock::Result::Held:
            return 0;
        case eng::DataLock::Result::HeldElsewhere:
            eng::Log::Error("another copy of the game is using the data folder " + dir.string());
            return 1;
        case eng::DataLock::Result::Unavailable:
            // Without the lock nothing keeps a second copy from playing the same save.
            eng::Log::Error("cannot lock the data folder (" + error +
                            "); refusing it, as for a second copy of the game on it");
            return 1;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Saves, log, lock, screenshots and reports are for their user's eyes only.
    eng::PrivateFiles::Enable();
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseLaunchOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const LaunchOptions& o = *parsed.options;
    if (o.help) {
        std::cout << LaunchUsage();
        return 0;
    }
    if (o.version) {
        std::cout << "orbstrike " << ORB_VERSION << " (revision " << kOrbRevision << ")\n";
        return 0;
    }

    if (o.balance > 0) {
#ifdef __EMSCRIPTEN__
        // The balance report runs the game as many processes and draws with cairo.
        std::fprintf(stderr, "orbstrike: --balance is for the desktop edition only\n");
        return 2;
#else
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        balance::BalanceOptions b;
        b.executable = ec ? std::string(argv[0]) : self.string();
        b.careers = static_cast<int>(o.balance);
        b.minutes = static_cast<int>(o.minutes);
        b.jobs = static_cast<int>(o.jobs);
        b.outDir = o.out;
        b.hostSettings = o.hostSettings.empty() ? "" : std::filesystem::absolute(o.hostSettings);
        b.tablesDir = o.tablesDir.empty() ? "" : std::filesystem::absolute(o.tablesDir);
        b.compare = o.compare;
        return balance::RunBalance(b);
#endif
    }

    if (!o.resourceDir.empty()) eng::Paths::SetResourceDir(o.resourceDir);
    if (!o.tablesDir.empty()) ConfigMgr::SetTableOverrideDir(o.tablesDir);
    if (int code = ClaimDataFolder(o.dataDir)) return code;
    // The keys of the saves and the tables, read now so a problem with them is told at start.
    (void)KeySettings::Current();
    eng::Random::Seed(o.seed);
    const bool headless = o.headless || !o.tourDir.empty();
    if (headless) {
        // The offscreen renderer needs no display; keep SDL from looking for one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // The command line's window and silence are for this run; the saved settings stay.
    DesktopPrefs::KeepWindowThisRun(o.KeepsWindow());
    if (o.mute) eng::AudioDevice::ForceSilent(true);

    eng::AppConfig config;
    config.headless = headless;
    config.virtualClock = o.virtualClock;
    config.screenshotsOnRequest = !o.tourDir.empty();
    config.frames = o.frames;
    config.windowWidth = o.windowWidth;
    config.fullscreen = o.fullscreen;
    config.windowHeight = o.windowHeight;
    config.screenshotPath = o.screenshot;
    config.screenshotFrame = o.atFrame;
    config.replayPath = o.replay;
    config.recordPath = o.record;
    config.renderer = o.renderer;
    // Only the report shows the frame figures: without one, no frame reads the CPU clock.
    if (!o.report.empty()) config.frameFiguresEvery = headless ? kHeadlessFrameSampling : 1;
    config.iconPath = (eng::Paths::ResourceDir() / "UI/app_icon.png").string();
    const std::string first =
        !o.scene.empty() ? o.scene : (o.scenario.empty() ? kStartScene : "main");
    // The first screen's pictures decode, and the font lists are read, while the window opens.
    if (!headless && first == kStartScene) {
        eng::PicturePrefetch::Start(kFirstScreen, eng::Renderer::ExpectsGpu(o.renderer));
        eng::FontFinder::WarmUp();
    }
    eng::App app(config);
    if (!app.Init()) return 1;
    if (o.overlapCheck) NumberOverlapCheck::Start();
    // Whatever the way out, the saves are written.
    app.AddShutdownHook([] { eng::PlayerPrefs::Flush(); });
    std::unique_ptr<RunTimeline> timeline;
    if (!o.timeline.empty()) {
        timeline =
            std::make_unique<RunTimeline>(o.timeline, [&app] { return TimelineFigures(app); });
        if (!timeline->ok()) return 1;
        app.AddFrameHook([&app, &timeline] {
            const bool inArena =
                eng::World::Get().sceneName() == kArenaScene && eng::Time::timeScale() > 0;
            timeline->OnFrame(app.simulatedSeconds(), eng::Time::unscaledDeltaTime(), inArena);
        });
    }
    // The desktop stands in for the phone's native host from here on.
    DesktopHostInstallation host(o.hostSettings, o.debug);

    // A prepared situation is an arena the bot plays, in a store of its own.
    if (!o.scenario.empty() && !PrepareScenario(o.scenario, static_cast<int>(o.balls))) return 2;
    if (o.autoplay || !o.scenario.empty()) StartAutoplay();
    if (o.autoplayLapse > 0) AutoplayBot::Instance().SetLapse(static_cast<double>(o.autoplayLapse));
    // The bot also plays the screens around the arena: a whole session from the start.
    if (o.autoplay && o.scenario.empty()) AutoplayScreens::Instance().Start();
    if (!o.tourDir.empty()) {
        auto shoot = [&app](const std::string& path, std::optional<eng::Rect> area) {
            app.RequestScreenshot(path, area);
        };
        if (!Tour::Instance().Start(o.tourDir, shoot)) return 1;
        app.AddShutdownHook([] { Tour::Instance().Finish(true); });
    }
    if (!eng::World::Get().LoadSceneNow(first)) {
        eng::Log::Error("the first scene \"" + first + "\" could not be loaded");
        return 1;
    }
    int code = app.Run();
    if (!o.screenshot.empty() && !app.screenshotWritten()) {
        eng::Log::Error("no screenshot written to " + o.screenshot +
                        (app.framesRun() < o.atFrame ? " (the run ended before its frame)" : ""));
        code = code ? code : 1;
    }
    if (timeline && !timeline->Finish()) code = code ? code : 1;
    errno = 0;
    if (!o.report.empty() && !WriteReport(o.report, app)) {
        eng::Log::Error("could not write the report " + o.report + ": " + std::strerror(errno));
        code = code ? code : 1;
    }
    eng::World::Reset();
    return code;
}
