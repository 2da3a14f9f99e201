#pragma once
// What each frame cost: the main thread's CPU time for the whole frame and for its drawing,
// draw calls and texture switches, over the whole run in histograms of 10 us steps (constant
// memory however long the run), so the report can give medians and tails; and the process's
// resident memory.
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

    void AddFrame(double cpuSeconds, double drawCpuSeconds, int drawCalls, int textureSwitches);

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
    Histogram cpu_, drawCpu_;
    int64_t drawCalls_ = 0, textureSwitches_ = 0;
};

}  // namespace eng
