#pragma once
// What each frame cost: the main thread's CPU time for the whole frame and for its drawing,
// draw calls and texture switches, over the whole run in histograms of 10 us steps (constant
// memory however long the run), so the report can give medians and tails; and the process's
// resident memory. Frames are sampled: none when nobody asked for the figures, else one in
// `sampledEvery()` (the thread's CPU clock is a system call on some machines, a few
// microseconds each, which a headless run of thousands of frames a second feels).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// CPU seconds the calling thread has used so far.
double ThreadCpuSeconds();

struct MemoryFigures {
    double residentMb = 0;  // now
    double peakMb = 0;      // the most so far
};
/// Read from /proc/self/status; zeros where that cannot be read.
MemoryFigures ReadMemory();

class FrameStats {
  public:
    struct Quantiles {
        double median = 0, p99 = 0, max = 0;
    };

    /// Takes the figures of one frame in every (0: of none).
    void SetSampling(int every) { every_ = every > 0 ? every : 0; }
    int sampledEvery() const { return every_; }
    /// Whether the frame with this number is one to time.
    bool Samples(int64_t frame) const { return every_ > 0 && frame % every_ == 0; }

    void AddFrame(double cpuSeconds, double drawCpuSeconds, int drawCalls, int textureSwitches);
    /// The time from the start of the last frame to this one's (a window's pacing).
    void AddInterval(double seconds);

    struct Intervals {
        int64_t count = 0;
        double fps = 0;
        double median = 0, stdev = 0, p99 = 0, max = 0;  // ms
        int64_t over20ms = 0;
    };
    Intervals IntervalsMs() const;

    /// Frames timed so far.
    int64_t frames() const { return cpu_.count(); }
    /// In milliseconds, over every frame so far (the drawing part: over the frames that drew).
    Quantiles FrameCpuMs() const;
    Quantiles DrawCpuMs() const;
    /// Averages over the frames that drew.
    double DrawCallsPerFrame() const;
    double TextureSwitchesPerFrame() const;

    /// Times in 10 us steps up to 100 ms; longer ones count in the last step (and in max).
    class Histogram {
      public:
        void Add(double seconds);
        int64_t count() const { return count_; }
        Quantiles Ms() const;

      private:
        static constexpr size_t kSteps = 10000;
        static constexpr double kStepSeconds = 1e-5;
        std::vector<int64_t> counts_ = std::vector<int64_t>(kSteps, 0);
        int64_t count_ = 0;
        double max_ = 0;
    };

  private:
    Histogram cpu_, drawCpu_, intervals_;
    int64_t drawCalls_ = 0, textureSwitches_ = 0;
    double intervalSum_ = 0, intervalSquares_ = 0;
    int64_t intervalsOver20_ = 0;
    int every_ = 0;
};

}  // namespace eng
