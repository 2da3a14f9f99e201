#pragma once
// Application services: target frame rate, quitting, opening web pages, vibration, fullscreen.
#include <chrono>
#include <functional>
#include <string>

namespace eng {

class Application {
  public:
    /// Frames per second the loop aims at; 0 or less means as fast as possible.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    /// Asks the loop to stop after this frame.
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
    /// Opens an http or https address in the system browser; anything else is refused and
    /// logged. Returns whether the browser was started.
    static bool OpenURL(const std::string& url);
    /// A short vibration (on the desktop: a shake of the view).
    static void Vibrate();
    /// Where vibration requests go (the view's shake); none by default.
    static void SetVibrationHandler(std::function<void()> handler);
    /// Borderless fullscreen on or off (remembered even without a window).
    static void SetFullscreen(bool on);
    static bool isFullscreen();
    /// Where fullscreen requests go (the window); none by default.
    static void SetFullscreenHandler(std::function<void(bool)> handler);
    /// Called once a requested screenshot is written (true) or could not be (false).
    using ScreenshotDone = std::function<void(bool written)>;
    /// Writes the next drawn frame as PNG to path and then calls done; false (done is not
    /// called) when nothing draws frames.
    static bool RequestScreenshot(const std::string& path, ScreenshotDone done);
    /// Where screenshot requests go (the main loop); none by default.
    static void SetScreenshotHandler(
        std::function<void(const std::string&, ScreenshotDone)> handler);
    /// Replaces how pages are opened (tests).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static bool isHeadless();
    static void SetHeadless(bool headless);
    /// The wall clock: the system's, or in a headless run a virtual one that starts at
    /// kVirtualEpoch and follows the frames, so a seed repeats exactly however long it runs.
    static std::chrono::system_clock::time_point Now();
    /// 2026-01-01 00:00:00 UTC, where a headless run's clock starts.
    static constexpr std::chrono::seconds kVirtualEpoch{1767225600};
};

}  // namespace eng
