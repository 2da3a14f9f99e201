/*
 * Runs the program from start to end: it brings up SDL, the renderer and the input sources, drives
 * the World frame by frame, and takes everything down again. Init must succeed before Run, which
 * calls BeginRun, then alternates Step and Pace until Step returns false, then calls Shutdown. App
 * is itself a system of the World, so input is gathered in BeginFrame and the picture drawn in
 * Render as parts of the World's frame that Step starts. Step and Render share `timing_` and
 * `drawCpu_` to measure a sampled frame. Screenshot requests wait in a queue until Render.
 */
#include "engine/platform/app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/picture_decodes.h"

namespace eng {
namespace {

ORB_KEPT_ACROSS_RESETS("a signal asks the whole process to stop");
// volatile sig_atomic_t is the type a signal handler may portably write while the main code reads
// it.
volatile std::sig_atomic_t stopSignal = 0;

// Taken while the process sets itself up, before main: the start of the start-up figures.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

double SinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

void OnStopSignal(int signal) {
    // Only stores the number. Logging and clean-up are not allowed inside a handler, so Step does
    // the logging when it next looks.
    stopSignal = signal;
}

// SIGINT, SIGTERM and SIGHUP end the loop after the frame, so the way out (the last flush,
// the report) runs as it does for a quit. Set after SDL has set its own, which they replace.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {
    // Reads `config_`, because the parameter `config` has already been moved from.
    frameStats_.SetSampling(config_.frameFiguresEvery);
}

App::~App() {
    Shutdown();
}

bool App::Init() {
    Application::SetHeadless(config_.headless);
    // No subsystem is asked for here, so a headless run needs no display; the windowed path starts
    // video itself.
    if (SDL_Init(0) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    // Set at once, so that a later failure in Init still has SDL closed by Shutdown, which the
    // destructor calls.
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    if (config_.headless) {
        // Drawing is only needed for a screenshot.
        if (!config_.screenshotPath.empty() || config_.screenshotsOnRequest) {
            // A window size gives the offscreen frame that size (the view fitted inside it).
            const bool sized = config_.windowWidth > 0 && config_.windowHeight > 0;
            renderer_ = Renderer::CreateOffscreen(
                sized ? config_.windowWidth : Renderer::kReferenceWidth,
                sized ? config_.windowHeight : Renderer::kReferenceHeight);
            if (!renderer_) return false;
        }
    } else {
        int w = config_.windowWidth, h = config_.windowHeight;
        if (w <= 0 || h <= 0) {
            // Fit a 9:16 window into most of the display's height.
            h = 960;
            // The display's bounds can only be asked for once video is up. A usable height of 1080
            // gives h = 972 and w = 546 (rounded down); 1440 is held to 1280 by 720. If the query
            // fails, 960 by 540 stays.
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200)
                h = std::min(1280, usable.h * 9 / 10);
            w = h * 9 / 16;
        }
        renderer_ = Renderer::CreateWindowed(config_.title, w, h, config_.renderer);
        if (!renderer_) return false;
        if (!config_.iconPath.empty()) renderer_->SetWindowIcon(config_.iconPath);
        SDL_StartTextInput();
        sdlInput_.Open();
    }
    if (renderer_) rendererName_ = renderer_->driverName();
    if (!config_.replayPath.empty()) {
        auto events = InputScript::Load(config_.replayPath);
        if (!events) {
            Log::Error("input script " + config_.replayPath + " could not be read");
            return false;
        }
        player_.emplace(std::move(*events));
    }
    if (!config_.recordPath.empty()) {
        recording_ = recorder_.Open(config_.recordPath);
        if (!recording_) {
            Log::Error("cannot write the input record " + config_.recordPath);
            return false;
        }
    }
    // A controller's rumble is tried first; failing that, the picture is shifted by 6 for one
    // drawn frame, as Render sets the shake back to zero. These handlers capture `this`, so
    // Shutdown has to clear them.
    Application::SetVibrationHandler([this] {
        if (sdlInput_.Rumble()) return;
        if (renderer_) renderer_->SetShake({6, 0});
    });
    Application::SetFullscreenHandler([this](bool on) {
        if (!renderer_ || !renderer_->windowed()) return;
        // Borderless at the desktop's size; leaving it gives the window back its size and place.
        if (SDL_SetWindowFullscreen(renderer_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)) {
            Log::Error(std::string("fullscreen could not change: ") + SDL_GetError());
        }
        renderer_->UpdateViewport();
    });
    Application::SetScreenshotHandler(
        [this](const std::string& path, Application::ScreenshotDone done) {
            // Only queued here: the picture is taken, and `done` called, by the next Render.
            requested_.push_back({path, std::nullopt, std::move(done)});
        });
    // Comes after the handler is installed, since that is what changes the window.
    if (config_.fullscreen) Application::SetFullscreen(true);
    // Done last, so an Init that failed earlier has not put this object into the World.
    World::Get().AddSystem(this);
    return true;
}

void App::Feed(const InputEvent& event) {
    // Live pointer events are applied and recorded from the same value, so the record holds
    // exactly what the game received, with its frame number.
    ApplyInputEvent(event);
    if (recording_) recorder_.Write(event);
}

void App::PumpEvents() {
    if (!renderer_ || !renderer_->windowed()) {
        // Without a window the events are pumped but not turned into input; a replay can still
        // supply it.
        SDL_PumpEvents();
        return;
    }
    const int64_t frame = Time::frameCount();
    // Turns window pixels into a share of the view, 0 to 1, so an event does not depend on the
    // window's size. In a view 1080 wide, x = 270 becomes 0.25, and a point left of the view
    // becomes 0.
    auto fraction = [this](int x, int y) {
        Vec2 v = renderer_->WindowToView(x, y);
        return Vec2{Clamp01(v.x / renderer_->viewWidth()), Clamp01(v.y / renderer_->viewHeight())};
    };
    auto feed = [this](const InputEvent& event) { Feed(event); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The controller side sees each event first; what it takes does not reach the switch.
        if (sdlInput_.Handle(e, frame, feed)) continue;
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Skipping those
                // here and below keeps one touch from arriving twice, as the finger cases handle
                // it.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    Feed({frame, InputEvent::Type::Down, fraction(e.button.x, e.button.y)});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    Feed({frame, InputEvent::Type::Up});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Feed({frame, InputEvent::Type::Move, fraction(e.motion.x, e.motion.y)});
                }
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    // With a flipped wheel SDL gives the opposite sign, so it is turned back: 1.5
                    // becomes -1.5.
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    Feed({frame, InputEvent::Type::Scroll,
                          Vec2{e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.fingerId != 0 && Input::touchCount() > 0 && e.type == SDL_FINGERDOWN)
                    break;
                int ww = 0, wh = 0;
                // SDL gives finger positions as shares of the window, while `fraction` expects
                // pixels: 0.5 in a window 800 wide is 400.
                SDL_GetWindowSize(SDL_GetWindowFromID(e.tfinger.windowID), &ww, &wh);
                Vec2 at = fraction(static_cast<int>(e.tfinger.x * ww),
                                   static_cast<int>(e.tfinger.y * wh));
                auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::Down
                            : e.type == SDL_FINGERUP ? InputEvent::Type::Up
                                                     : InputEvent::Type::Move;
                Feed({frame, type, at});
                break;
            }
            case SDL_TEXTINPUT:
                Input::Text(e.text.text);
                break;
            case SDL_RENDER_TARGETS_RESET:
                renderer_->TargetsLost();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The viewport is brought up to date first, so whoever hears of the resize
                    // already finds the new one.
                    renderer_->UpdateViewport();
                    World::Get().SendScreenResized();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    World::Get().SendApplicationFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    World::Get().SendApplicationFocus(false);
                }
                break;
            default:
                break;
        }
    }
}

void App::BeginFrame() {
    // Input's frame is opened before events go in, and replayed events follow the live ones of the
    // same frame.
    Input::BeginFrame();
    PumpEvents();
    if (player_) player_->Apply(Time::frameCount());
}

bool App::ShouldDraw() const {
    if (!renderer_) return false;
    if (renderer_->windowed()) return true;
    // Offscreen frames are drawn only when a picture is wanted: on the configured frame or while
    // requests wait.
    return Time::frameCount() == config_.screenshotFrame || !requested_.empty();
}

void App::RequestScreenshot(std::string path, std::optional<Rect> area) {
    requested_.push_back({std::move(path), area});
}

void App::Render() {
    // With a renderer, waiting requests always make ShouldDraw true, so any found here have no
    // renderer. Their callbacks get false instead of waiting for ever.
    if (!ShouldDraw()) {
        // Nothing to draw them with.
        for (const Request& r : requested_)
            if (r.done) r.done(false);
        requested_.clear();
        return;
    }
    const double cpuBefore = timing_ ? ThreadCpuSeconds() : 0;
    Camera* camera = Camera::main();
    renderer_->BeginFrame(camera ? camera->backgroundColor : Color::FromBytes(0, 0, 0));
    renderer_->DrawLayers();
    // All pictures are taken after the layers are drawn and before EndFrame presents the frame.
    if (!config_.screenshotPath.empty() && Time::frameCount() == config_.screenshotFrame) {
        screenshotWritten_ = renderer_->SaveFrameScreenshot(config_.screenshotPath);
        if (screenshotWritten_) Log::Info("screenshot written: " + config_.screenshotPath);
    }
    // Taken out first: a done callback may ask for another picture.
    std::vector<Request> requests = std::move(requested_);
    // A moved-from vector has no promised contents, so it is emptied explicitly before callbacks
    // can add to it.
    requested_.clear();
    for (const Request& r : requests) {
        const bool written = renderer_->SaveScreenshot(r.path, r.area ? &*r.area : nullptr);
        if (r.done) r.done(written);
    }
    const bool shown = renderer_->EndFrame();
    // Only the first `kPresentsTimed` frames actually shown in a window are timed, measured from
    // process start.
    if (shown && firstPresents_.size() < kPresentsTimed && renderer_->windowed()) {
        // What was prefetched for the first screen and not taken is not coming.
        if (firstPresents_.empty()) PictureDecodes::ForgetUnclaimed();
        firstPresents_.push_back(SinceStart());
    }
    renderer_->SetShake({0, 0});
    if (timing_) drawCpu_ = ThreadCpuSeconds() - cpuBefore;
}

void App::BeginRun() {
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    // Starting the clock here keeps loading time out of the first frame's delta. BeginRun must
    // come before Step, which divides by `frequency_`.
    last_ = SDL_GetPerformanceCounter();
    CatchStopSignals();
}

bool App::Step() {
    // A negative frame count means no limit; 0 ends the run before the first frame.
    if (Application::quitRequested() || (config_.frames >= 0 && framesRun_ >= config_.frames))
        return false;
    if (stopSignal) {
        Log::Warning("stopped by signal " + std::to_string(stopSignal) + " at frame " +
                     std::to_string(framesRun_));
        return false;
    }
    // Headless and virtual-clock runs keep this fixed step, so their frames do not depend on the
    // machine's speed.
    float delta = 1.0f / 60.0f;
    if (!config_.headless && !config_.virtualClock) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const double interval = static_cast<double>(now - last_) / frequency_;
        delta = static_cast<float>(interval);
        last_ = now;
        // The window's pacing, once the start is over.
        if (frameStats_.sampledEvery() > 0 && framesRun_ > kSettlingFrames)
            frameStats_.AddInterval(interval);
    }
    // Decided before the World's frame because Render reads it there; `drawCpu_` is zeroed so that
    // a frame without drawing reports none.
    timing_ = frameStats_.Samples(framesRun_);
    const double cpuBefore = timing_ ? ThreadCpuSeconds() : 0;
    drawCpu_ = 0;
    World::Get().Frame(delta);
    if (firstFrameSeconds_ == 0) firstFrameSeconds_ = SinceStart();
    if (timing_) {
        // The renderer's counts are used only if this frame drew; otherwise zeros are passed.
        frameStats_.AddFrame(ThreadCpuSeconds() - cpuBefore, drawCpu_,
                             drawCpu_ > 0 && renderer_ ? renderer_->drawCalls() : 0,
                             drawCpu_ > 0 && renderer_ ? renderer_->textureSwitches() : 0);
    }
    ++framesRun_;
    // Capped at Time::kMaxDelta, so a long stall adds no more than that to the simulated time.
    simulated_ += std::min(delta, Time::kMaxDelta);
    for (auto& hook : frameHooks_) hook();
    return true;
}

void App::Pace() {
    if (config_.headless || config_.virtualClock) return;
    const int fps = Application::targetFrameRate();
    if (fps <= 0) {
        // Zero marks that there is no deadline, so pacing starts afresh when a rate is set again.
        deadline_ = 0;
        return;
    }
    // Frames start at whole periods from one deadline, not a period after the last one ended,
    // so neither the sleep's rounding nor the frame's own time adds up. A frame that ran over by
    // more than a period starts the count again.
    const auto period = static_cast<uint64_t>(frequency_ / fps);
    uint64_t now = SDL_GetPerformanceCounter();
    // With a period of 20 ticks and an old deadline of 100, a frame done at 115 gets 120. One done
    // at 125 is past 120, so it counts from `last_`, the start of this frame: 104 gives 124,
    // already over, and there is no wait.
    deadline_ = deadline_ == 0 || now > deadline_ + period ? last_ + period : deadline_ + period;
    // Sleep to just short of the deadline (a sleep wakes a little late), then wait it out.
    const auto spare = static_cast<uint64_t>(frequency_ * kSpinSeconds);
    // The values are unsigned, so this test also keeps the subtraction below from wrapping round.
    if (now + spare < deadline_) {
        const double seconds = static_cast<double>(deadline_ - spare - now) / frequency_;
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    while ((now = SDL_GetPerformanceCounter()) < deadline_) {
    }
}

int App::Run() {
    BeginRun();
    while (Step()) Pace();
    Shutdown();
    return 0;
}

void App::EndRun() {
    if (runEnded_) return;
    // Set before the calls, so a hook that ends the run again does not start a second round. The
    // World hears of the quit before the hooks run.
    runEnded_ = true;
    World::Get().SendApplicationQuit();
    for (auto& hook : shutdownHooks_) hook();
}

void App::Shutdown() {
    // Run and the destructor both come here; the second call does nothing.
    if (shutDown_) return;
    shutDown_ = true;
    // The quit is sent while the renderer, the handlers and SDL are still up, so code that reacts
    // to it can use them.
    EndRun();
    World::Get().RemoveSystem(this);
    Application::SetVibrationHandler(nullptr);
    Application::SetFullscreenHandler(nullptr);
    Application::SetScreenshotHandler(nullptr);
    // Controllers and renderer rest on SDL, so they are let go before SDL_Quit.
    sdlInput_.Close();
    renderer_.reset();
    // No worker may be inside the picture library while it closes.
    PictureDecodes::Stop();
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace eng
