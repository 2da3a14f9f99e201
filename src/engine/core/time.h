#pragma once
// Game time as the frame loop sees it. The loop (or a test's virtual clock) advances it; everyone
// else only reads it.
#include <cstdint>

namespace eng {

namespace detail {
struct TimeState {
    float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, timeScale = 1;
    double time = 0, unscaledTime = 0, realtime = 0;
    int64_t frame = 0;
    bool inFixed = false;
};
}  // namespace detail

class Time {
  public:
    /// Seconds of game time in this frame (scaled, clamped).
    static float deltaTime() { return s_.inFixed ? s_.fixedDelta : s_.delta; }
    /// Seconds of game time of the frame being run, also inside a physics step (where
    /// deltaTime is the step's length).
    static float frameDeltaTime() { return s_.delta; }
    /// Seconds of real time in this frame (clamped, not scaled).
    static float unscaledDeltaTime() { return s_.unscaledDelta; }
    /// The physics step length, 0.02 s.
    static float fixedDeltaTime() { return s_.fixedDelta; }
    /// The global time scale; 0 holds game time still.
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    /// Game time since start: follows the time scale.
    static double time() { return s_.time; }
    /// Real time since start, advanced by the loop each frame.
    static double unscaledTime() { return s_.unscaledTime; }
    /// Real seconds since start, not clamped: a stall or a resume counts in full.
    static double realtimeSinceStartup() { return s_.realtime; }
    /// Frames rendered since start.
    static int64_t frameCount() { return s_.frame; }
    /// Whether the current callback runs inside a physics step.
    static bool inFixedTimeStep() { return s_.inFixed; }

    /// Longest frame the loop accepts; a longer stall counts as this much.
    static constexpr float kMaxDelta = 0.1f;

    // Loop side.
    static void BeginFrame(float realDelta);
    static void BeginFixedStep() { s_.inFixed = true; }
    static void EndFixedStep() { s_.inFixed = false; }
    static void Reset();

  private:
    static inline detail::TimeState s_{};
};

}  // namespace eng
