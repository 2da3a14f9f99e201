#pragma once
// The one main loop: pumps the platform's events (or an input script), runs a world frame,
// draws, and paces to the target frame rate. Headless runs use a virtual clock of 1/60 s a
// frame and go as fast as the CPU does.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/platform/frame_stats.h"
#include "engine/platform/input_script.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace eng {

struct AppConfig {
    bool headless = false;
    int64_t frames = -1;                    // stop after this many frames; -1 runs until quit
    int windowWidth = 0, windowHeight = 0;  // 0: fitted to the display
    std::string title = "Orb Strike";
    std::string iconPath;  // a PNG for the window's title bar and task switcher; empty: none
    std::string screenshotPath;
    int64_t screenshotFrame = -1;
    std::string replayPath;
    std::string recordPath;
    bool fullscreen = false;  // start in borderless fullscreen
    /// Headless: keep an offscreen frame for RequestScreenshot (drawn only when asked).
    bool screenshotsOnRequest = false;
    std::string renderer;  // an SDL render driver to use; empty: chosen by the renderer
    /// Frame figures (frameStats): one frame timed in this many; 0 times none.
    int frameFiguresEvery = 0;
    /// Windowed, but on the virtual clock of 1/60 s a frame, as fast as the frames come (a
    /// browser replaying a seeded run to compare it with the desktop's).
    bool virtualClock = false;
};

class App : public WorldSystem {
  public:
    explicit App(AppConfig config);
    ~App() override;

    /// Opens the window (or the offscreen frame); false when that failed.
    bool Init();
    /// Runs frames until quit or the frame limit, paced to the target frame rate (the desktop's
    /// loop). Returns the exit code.
    int Run();
    /// For a loop driven from outside (the browser calls once a frame): BeginRun once, then Step
    /// each frame until it says false, then Shutdown.
    void BeginRun();
    /// Runs one frame; false (running nothing) once the loop is over: quit, the frame limit or a
    /// stop signal.
    bool Step();
    /// The way out: EndRun, then the window closes; runs once.
    void Shutdown();
    /// The quit hooks of the components, then the shutdown hooks (flush the store), once; the
    /// window and its last picture stay (a page in a browser lives on after its game).
    void EndRun();
    /// Runs on the way out, after the quit hooks of the components (flush the store).
    void AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }
    /// Runs after every frame (sampling figures, say).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    /// Draws this frame and writes it (or the part area of the view) as PNG to path.
    void RequestScreenshot(std::string path, std::optional<Rect> area = std::nullopt);

    int64_t framesRun() const { return framesRun_; }
    double simulatedSeconds() const { return simulated_; }
    bool screenshotWritten() const { return screenshotWritten_; }
    Renderer* renderer() const { return renderer_.get(); }
    /// The render driver in use ("none" without drawing), kept after the window closes.
    const std::string& rendererName() const { return rendererName_; }
    /// What the frames so far cost.
    const FrameStats& frameStats() const { return frameStats_; }
    /// Seconds from the start of the process (its static set-up) to the end of its first frame;
    /// 0 until then.
    double firstFrameSeconds() const { return firstFrameSeconds_; }
    /// The same to each of the first pictures a window showed (a headless run shows none).
    static constexpr size_t kPresentsTimed = 3;
    const std::vector<double>& firstPresentSeconds() const { return firstPresents_; }

    // WorldSystem
    void BeginFrame() override;
    void Render() override;

  private:
    void PumpEvents();
    void Feed(const InputEvent& event);
    bool ShouldDraw() const;
    /// Waits out what is left of the frame at the target frame rate (windowed runs only).
    void Pace();

    AppConfig config_;
    std::unique_ptr<Renderer> renderer_;
    SdlInput sdlInput_;
    std::optional<InputPlayer> player_;
    InputRecorder recorder_;
    bool recording_ = false;
    bool sdlStarted_ = false;
    bool shutDown_ = false;
    bool runEnded_ = false;
    int64_t framesRun_ = 0;
    double simulated_ = 0;
    bool screenshotWritten_ = false;
    struct Request {
        std::string path;
        std::optional<Rect> area;
        Application::ScreenshotDone done;  // may be empty
    };
    std::vector<Request> requested_;
    std::vector<std::function<void()>> shutdownHooks_;
    std::vector<std::function<void()>> frameHooks_;
    FrameStats frameStats_;
    std::string rendererName_ = "none";
    double drawCpu_ = 0;  // of the frame being run
    double firstFrameSeconds_ = 0;
    std::vector<double> firstPresents_;
    bool timing_ = false;    // the frame being run is one of the frame figures'
    double frequency_ = 1;   // of the performance counter
    uint64_t last_ = 0;      // the performance counter at the start of the frame
    uint64_t deadline_ = 0;  // when the next frame starts (performance counter); 0: not paced
    /// Frames of the start (loading, first uploads) the pacing figures leave out.
    static constexpr int64_t kSettlingFrames = 60;
    /// The last part of a frame's wait, waited out awake (a sleep wakes up to this late).
    static constexpr double kSpinSeconds = 0.0004;
};

}  // namespace eng
