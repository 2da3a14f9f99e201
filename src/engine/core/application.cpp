#include "engine/core/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <atomic>
#include <cctype>
#include <cerrno>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"

// The process's environment, which POSIX leaves to the program to declare; the browser gets it
// unchanged.
extern char** environ;

namespace eng {
namespace {

struct AppState {
    int targetFps = 60;
    std::atomic<bool> quit{false};
    bool headless = false;
    bool fullscreen = false;
    std::function<void()> vibrate;
    std::function<void(bool)> fullscreenHandler;
    std::function<void(const std::string&, Application::ScreenshotDone)> screenshotHandler;
    std::function<bool(const std::string&)> opener;
};

AppState& State() {
    static AppState state;
    return state;
}

// As at start-up: no quit asked, no handlers, windowed at 60 frames a second.
ORB_REGISTER_RESET(ResetStage::Services, "Application", [] {
    AppState& s = State();
    s.targetFps = 60;
    s.quit = false;
    s.headless = false;
    s.fullscreen = false;
    s.vibrate = nullptr;
    s.fullscreenHandler = nullptr;
    s.screenshotHandler = nullptr;
    s.opener = nullptr;
});

bool IsWebAddress(const std::string& url) {
    auto starts = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return starts("http://") || starts("https://");
}

#ifdef __EMSCRIPTEN__
// In a browser a page opens in a new tab, without a way back to ours; under node there is none.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, OpenTab, (const char* url), {
    if (typeof window === "undefined") return 0;
    // ("noopener" among the features would make open() answer null even when it worked.)
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
// clang-format on

bool LaunchBrowser(const std::string& url) {
    if (OpenTab(url.c_str())) return true;
    Log::Error("could not open a page: the browser refused a new tab");
    return false;
}
#else
// xdg-open started directly, without a shell, so the address is one argument and nothing more.
bool LaunchBrowser(const std::string& url) {
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // The browser it may start makes its files as the user would, not as privately as we do.
    const mode_t own = ::umask(PrivateFiles::UserUmask());
    int rc =
        posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    ::umask(own);
    if (rc != 0) {
        Log::Error("could not start xdg-open to open a page");
        return false;
    }
    // Reaped off the main thread: however long it takes, it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

#endif

}  // namespace

void Application::SetTargetFrameRate(int fps) {
    State().targetFps = fps;
}
int Application::targetFrameRate() {
    return State().targetFps;
}
void Application::Quit() {
    // Stays set until ClearQuit or a reset.
    State().quit = true;
}
bool Application::quitRequested() {
    return State().quit;
}
void Application::ClearQuit() {
    State().quit = false;
}

bool Application::OpenURL(const std::string& url) {
    // Checked before the opener is chosen, so a replacement also receives only http and https
    // addresses.
    if (!IsWebAddress(url)) {
        Log::Error("refused to open an address that is not http or https");
        return false;
    }
    auto& opener = State().opener;
    return opener ? opener(url) : LaunchBrowser(url);
}

void Application::Vibrate() {
    if (State().vibrate) State().vibrate();
}

void Application::SetVibrationHandler(std::function<void()> handler) {
    State().vibrate = std::move(handler);
}
void Application::SetFullscreen(bool on) {
    State().fullscreen = on;
    if (State().fullscreenHandler) State().fullscreenHandler(on);
}
bool Application::isFullscreen() {
    return State().fullscreen;
}
bool Application::RequestScreenshot(const std::string& path, ScreenshotDone done) {
    if (!State().screenshotHandler) return false;
    State().screenshotHandler(path, std::move(done));
    return true;
}
void Application::SetScreenshotHandler(
    std::function<void(const std::string&, ScreenshotDone)> handler) {
    State().screenshotHandler = std::move(handler);
}
void Application::SetFullscreenHandler(std::function<void(bool)> handler) {
    State().fullscreenHandler = std::move(handler);
}
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().opener = std::move(opener);
}
std::chrono::system_clock::time_point Application::Now() {
    if (!State().headless) return std::chrono::system_clock::now();
    const auto since = std::chrono::duration<double>(Time::realtimeSinceStartup());
    return std::chrono::system_clock::time_point(
        kVirtualEpoch + std::chrono::duration_cast<std::chrono::microseconds>(since));
}

bool Application::isHeadless() {
    return State().headless;
}
void Application::SetHeadless(bool headless) {
    State().headless = headless;
}

}  // namespace eng
