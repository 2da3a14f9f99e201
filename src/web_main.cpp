// Orb Strike in a browser: the page hands over the options of its address as a command line,
// mounts the saves (IndexedDB) before the game starts, and the browser drives the frame loop,
// one step per animation frame.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/core/random.h"
#include "engine/platform/app.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "engine/ui/font_library.h"
#include "game/bridge/utils.h"
#include "game/core/key_settings.h"
#include "game/core/launch_options.h"
#include "game/devtools/arena_launch.h"
#include "game/devtools/autoplay_bot.h"
#include "game/devtools/autoplay_screens.h"
#include "host/web/web_page.h"
#include "host_installation.h"
#include "run_report.h"

namespace {

// Where the page puts things: the packed resources and fonts, and the saves it mounted.
constexpr const char* kResourceDir = "/res";
constexpr const char* kFontDir = "/fonts";
constexpr const char* kSaveDir = "/save";

struct WebGame {
    LaunchOptions options;
    std::unique_ptr<eng::App> app;
    std::unique_ptr<DesktopHostInstallation> host;
    std::string figures;       // the last answer of orb_web_figures
    std::string videoAnswers;  // what the rewarded videos of orb_web_watch_video answered: "10"
    bool over = false;
};

WebGame& Game() {
    ORB_KEPT_ACROSS_RESETS("the web page's one game");
    static WebGame game;
    return game;
}

// Tells the page the game has stopped (the frame limit, a quit), once the saves are written.
EM_JS(void, orb_page_stopped, (), {
    if (Module.onGameStopped) Module.onGameStopped();
});

void Finish() {
    WebGame& g = Game();
    if (g.over) return;
    g.over = true;
    g.app->EndRun();  // flushes the store, which the page syncs to IndexedDB; the picture stays
    g.figures = ReportFigures(*g.app).dump();
    orb_page_stopped();
}

void OneFrame() {
    WebGame& g = Game();
    if (g.over) return;
    if (!g.app->Step()) {
        emscripten_cancel_main_loop();
        Finish();
    }
}

}  // namespace

extern "C" {

/// Nothing: calling it links the JavaScript helpers SDL needs (web/orbstrike-lib.js).
void orb_web_link_helpers();

/// The page's way to hand the host's replies to the game ("Response", "103:1").
EMSCRIPTEN_KEEPALIVE void orb_web_post(const char* method, const char* text) {
    if (DesktopHostInstallation* host = Game().host.get()) host->host().Post({method, text});
}

/// The run's figures as the headless report writes them (JSON); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* orb_web_figures() {
    WebGame& g = Game();
    if (!g.app) return "{}";
    if (!g.over) g.figures = ReportFigures(*g.app).dump();
    return g.figures.c_str();
}

/// A check of the page's rewarded video (a test's, or a curious player's at the console): asks
/// for one as the game's screens do; its answer is appended to orb_web_video_answers ("1"
/// watched, "0" skipped). Grants nothing.
EMSCRIPTEN_KEEPALIVE void orb_web_watch_video() {
    if (!Game().app || Game().over) return;
    Utils::WatchVideo([](bool watched) { Game().videoAnswers += watched ? '1' : '0'; },
                      "web_check");
}
EMSCRIPTEN_KEEPALIVE const char* orb_web_video_answers() {
    return Game().videoAnswers.c_str();
}

/// The tab was hidden (0) or shown again (1): the game hears a focus change, as from the
/// desktop's window (the browser stops the frames of a hidden tab), and its store is written.
EMSCRIPTEN_KEEPALIVE void orb_web_visibility(int visible) {
    if (!Game().app || Game().over) return;
    eng::World::Get().SendApplicationFocus(visible != 0);
    if (!visible) eng::PlayerPrefs::Flush();
}
}

int main(int argc, char** argv) {
    orb_web_link_helpers();
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseLaunchOptions(args);
    if (!parsed.options) {
        eng::Log::Error("the page's options: " + parsed.error);
        return 2;
    }
    WebGame& g = Game();
    g.options = *parsed.options;
    const LaunchOptions& o = g.options;
    if (o.balance > 0 || !o.tourDir.empty() || !o.replay.empty() || !o.record.empty()) {
        eng::Log::Error("the balance report, the tour and input scripts are desktop only");
        return 2;
    }
    eng::Paths::SetResourceDir(kResourceDir);
    eng::Paths::SetDataDir(kSaveDir);
    eng::FontLibrary::SetFontDir(kFontDir);
    eng::FontLibrary::SetFallbackFont(std::string(kFontDir) + "/cjk.ttf");
    (void)KeySettings::Current();
    eng::Random::Seed(o.seed);

    eng::AppConfig config;
    config.frames = o.frames;
    config.renderer = o.renderer;
    config.windowWidth = o.windowWidth;
    config.windowHeight = o.windowHeight;
    config.frameFiguresEvery = 1;  // every frame timed: the page's figures say what frames cost
    // The page's ?fixedstep: the virtual clock, frames back to back (a test compares the run
    // with the desktop's headless one).
    const bool fixedStep = EM_ASM_INT({ return Module.orbFixedStep ? 1 : 0; }) != 0;
    config.virtualClock = fixedStep;
    g.app = std::make_unique<eng::App>(config);
    if (!g.app->Init()) return 1;
    g.app->AddShutdownHook([] { eng::PlayerPrefs::Flush(); });
    // The desktop host's rules and screens, with the ads and the analytics on the page; the page
    // writes the settings of its address into a file of its own (--host-settings).
    g.host = std::make_unique<DesktopHostInstallation>(WebHost::Create(o.hostSettings, WebPage()),
                                                       o.debug);

    if (!o.scenario.empty() && !PrepareScenario(o.scenario)) return 2;
    if (o.autoplay || !o.scenario.empty()) StartAutoplay();
    if (o.autoplayLapse > 0) AutoplayBot::Instance().SetLapse(static_cast<double>(o.autoplayLapse));
    if (o.autoplay && o.scenario.empty()) AutoplayScreens::Instance().Start();
    const std::string first = !o.scene.empty() ? o.scene : (o.scenario.empty() ? "Init" : "main");
    if (!eng::World::Get().LoadSceneNow(first)) {
        eng::Log::Error("the first scene \"" + first + "\" could not be loaded");
        return 1;
    }
    g.app->BeginRun();
    // 0: at the browser's own frame rate (requestAnimationFrame); main returns at once and the
    // game lives on in the browser's loop.
    emscripten_set_main_loop(OneFrame, 0, false);
    if (fixedStep) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 1);
    return 0;
}
