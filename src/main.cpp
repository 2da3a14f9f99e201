// Orb Strike on the desktop: reads the command line, sets up the engine and the host, loads the
// first scene and runs the loop.
#include <cerrno>
#include <cmath>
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

#include "balance/balance_runner.h"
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
#include "engine/scene/world.h"
#include "game/config/config_mgr.h"
#include "game/core/desktop_prefs.h"
#include "game/core/key_settings.h"
#include "game/core/launch_options.h"
#include "game/core/run_stats.h"
#include "game/devtools/arena_launch.h"
#include "game/devtools/autoplay_screens.h"
#include "game/devtools/tour.h"
#include "game/session/background_shop.h"
#include "game/session/cannon_shop.h"
#include "game/session/game_manager.h"
#include "game/storage/saved_keys.h"
#include "host_installation.h"
#include "run_timeline.h"

// The git revision of the build, written by the build into a source of its own.
extern const char* const kOrbRevision;

namespace {

constexpr const char* kStartScene = "Init";
constexpr const char* kArenaScene = "main";
// Headless frames come by the thousand a second: one in this many is timed for the report.
constexpr int kHeadlessFrameSampling = 16;

/// What the frames cost: main-thread CPU per frame and its drawing part (ms), draws and
/// texture switches per drawn frame, resident memory (MB).
nlohmann::ordered_json FrameFigures(const eng::App& app) {
    const eng::FrameStats& f = app.frameStats();
    auto quantiles = [](const eng::FrameStats::Quantiles& q) {
        auto round = [](double v) { return std::round(v * 1000) / 1000; };
        return nlohmann::ordered_json{
            {"median", round(q.median)}, {"p99", round(q.p99)}, {"max", round(q.max)}};
    };
    const eng::MemoryFigures memory = eng::ReadMemory();
    nlohmann::ordered_json figures = {
        {"renderer", app.rendererName()},
        {"sampledEvery", f.sampledEvery()},
        {"cpuMs", quantiles(f.FrameCpuMs())},
        {"drawCpuMs", quantiles(f.DrawCpuMs())},
        {"drawCallsPerFrame", std::round(f.DrawCallsPerFrame() * 10) / 10},
        {"textureSwitchesPerFrame", std::round(f.TextureSwitchesPerFrame() * 10) / 10},
        {"residentMb", std::round(memory.residentMb * 10) / 10},
        {"peakResidentMb", std::round(memory.peakMb * 10) / 10}};
    // A window's pacing: the time between the starts of frames.
    const eng::FrameStats::Intervals i = f.IntervalsMs();
    if (i.count > 0) {
        auto ms = [](double v) { return std::round(v * 1000) / 1000; };
        figures["intervalMs"] = {{"count", i.count},       {"fps", ms(i.fps)},
                                 {"median", ms(i.median)}, {"stdev", ms(i.stdev)},
                                 {"p99", ms(i.p99)},       {"max", ms(i.max)},
                                 {"over20ms", i.over20ms}};
    }
    return figures;
}

nlohmann::ordered_json ReportFigures(const eng::App& app) {
    // Fresh: the arena counts its figures on fixed steps, which stand still while paused.
    if (const GameManager* gm = GameManager::instace()) gm->UpdateRunStats();
    const RunStats& s = RunStats::Get();
    nlohmann::ordered_json report = {
        {"frames", app.framesRun()},
        {"simulatedSeconds", app.simulatedSeconds()},
        {"scene", eng::World::Get().sceneName()},
        {"level", s.level},
        {"score", s.score},
        {"coins", s.coins},
        {"ballsSpawned", s.ballsSpawned},
        {"ballsDestroyed", s.ballsDestroyed},
        {"bulletsFired", s.bulletsFired},
        {"coinsCollected", s.coinsCollected},
        {"defeats", s.defeats},
        {"revives", s.revives},
        {"upgradesBought", s.upgradesBought},
        {"coinsSpent", s.coinsSpent},
        {"skillVideosWatched", s.skillVideosWatched},
        {"skillChargesSpent", s.skillChargesSpent},
        {"cannonsOwned", CannonShop::OwnedCount()},
        {"backgroundsOwned", BackgroundShop::OwnedCount()},
    };
    report["sounds"] = s.soundsStarted;
    report["frame"] = FrameFigures(app);
    // Where each scene began in the sound output (mixed frames, and so the machine's own pace).
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (const auto& [frame, scene] : s.audioScenes) scenes.push_back({frame, scene});
    report["frame"]["audioScenes"] = scenes;
    return report;
}

/// The report's figures and the upgrades' levels, for the timeline.
nlohmann::ordered_json TimelineFigures(const eng::App& app) {
    nlohmann::ordered_json figures = ReportFigures(app);
    figures.erase("frame");  // timings differ from run to run; the report keeps them
    figures["upgrades"] = {{"fireRate", SavedKeys::Get(SavedKeys::kISpeed)},
                           {"firePower", SavedKeys::Get(SavedKeys::kIPower)},
                           {"coinValue", SavedKeys::Get(SavedKeys::kICoins)},
                           {"fireRateBought", SavedKeys::Get(SavedKeys::kDengjis)}};
    return figures;
}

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
    eng::App app(config);
    if (!app.Init()) return 1;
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
    // The bot also plays the screens around the arena: a whole session from the start.
    if (o.autoplay && o.scenario.empty()) AutoplayScreens::Instance().Start();
    if (!o.tourDir.empty()) {
        auto shoot = [&app](const std::string& path, std::optional<eng::Rect> area) {
            app.RequestScreenshot(path, area);
        };
        if (!Tour::Instance().Start(o.tourDir, shoot)) return 1;
        app.AddShutdownHook([] { Tour::Instance().Finish(true); });
    }
    const std::string first =
        !o.scene.empty() ? o.scene : (o.scenario.empty() ? kStartScene : "main");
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
