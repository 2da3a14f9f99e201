/*
 * Reads the thread's CPU clock and the process's memory, and gathers frame times for the report.
 * Times go into fixed histograms, so quantiles come from bucket counts rather than from stored
 * samples. AddFrame feeds the CPU and drawing figures and AddInterval, independently, the pacing
 * ones. The drawing histogram's count doubles as the number of frames that drew, which the
 * per-frame averages divide by.
 */
#include "engine/platform/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/heap.h>
#endif

namespace eng {

double ThreadCpuSeconds() {
#ifdef __EMSCRIPTEN__
    // A browser has no thread clock; the game runs on the page's one main thread, whose time
    // inside a frame is the frame's cost.
    return emscripten_get_now() * 1e-3;
#else
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

MemoryFigures ReadMemory() {
    MemoryFigures m;
#ifdef __EMSCRIPTEN__
    // The wasm memory, which only grows.
    m.residentMb = m.peakMb = static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0);
    return m;
#endif
    std::ifstream status("/proc/self/status");
    std::string line;
    // Each row is tried against both labels; the blank in the sscanf format matches whatever
    // whitespace follows the colon. If the file did not open, the loop ends at once and the zeros
    // stand.
    while (std::getline(status, line)) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kb) == 1) m.residentMb = kb / 1024.0;
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kb) == 1) m.peakMb = kb / 1024.0;
    }
    return m;
}

void FrameStats::Histogram::Add(double seconds) {
    const double clamped = std::max(0.0, seconds);
    // Rounds down: 0.012345 s is 1234.5 steps and lands in step 1234. From 0.1 s on, times share
    // step 9999, and only max_ keeps their real length.
    const auto step = static_cast<size_t>(clamped / kStepSeconds);
    ++counts_[std::min(step, kSteps - 1)];
    ++count_;
    max_ = std::max(max_, clamped);
}

FrameStats::Quantiles FrameStats::Histogram::Ms() const {
    Quantiles q;
    if (count_ == 0) return q;
    // The upper edge of the step that holds the share-th value.
    auto at = [&](double share) {
        // The rank counts from 1: of 150 values, the 0.99 share gives ceil(148.5) = 149, the 149th
        // smallest.
        const auto rank = static_cast<int64_t>(std::ceil(share * static_cast<double>(count_)));
        int64_t seen = 0;
        for (size_t i = 0; i < kSteps; ++i) {
            seen += counts_[i];
            // A value in step 1234 reads as 12.35 ms; the cap keeps a quantile from exceeding the
            // longest time seen.
            if (seen >= rank) return std::min(1000.0 * (i + 1) * kStepSeconds, 1000.0 * max_);
        }
        return 1000.0 * max_;
    };
    q.median = at(0.5);
    q.p99 = at(0.99);
    q.max = 1000.0 * max_;
    return q;
}

void FrameStats::AddFrame(double cpuSeconds, double drawCpuSeconds, int drawCalls,
                          int textureSwitches) {
    cpu_.Add(cpuSeconds);
    // Frames that drew nothing stay out, or they would pull the drawing quantiles and averages
    // down.
    if (drawCalls > 0 || drawCpuSeconds > 0) {
        drawCpu_.Add(drawCpuSeconds);
        drawCalls_ += drawCalls;
        textureSwitches_ += textureSwitches;
    }
}

void FrameStats::AddInterval(double seconds) {
    intervals_.Add(seconds);
    intervalSum_ += seconds;
    intervalSquares_ += seconds * seconds;
    if (seconds > 0.020) ++intervalsOver20_;
}

FrameStats::Intervals FrameStats::IntervalsMs() const {
    Intervals i;
    i.count = intervals_.count();
    if (i.count == 0) return i;
    const auto n = static_cast<double>(i.count);
    const double mean = intervalSum_ / n;
    i.fps = mean > 0 ? 1 / mean : 0;
    // Mean of the squares minus square of the mean: 10 ms and 20 ms give 0.00025 - 0.000225 =
    // 0.000025, so 5 ms. Rounding can push near-equal intervals just below zero, where sqrt would
    // give NaN, hence the max.
    i.stdev = 1000 * std::sqrt(std::max(0.0, intervalSquares_ / n - mean * mean));
    const Quantiles q = intervals_.Ms();
    i.median = q.median;
    i.p99 = q.p99;
    i.max = q.max;
    i.over20ms = intervalsOver20_;
    return i;
}

FrameStats::Quantiles FrameStats::FrameCpuMs() const {
    return cpu_.Ms();
}

FrameStats::Quantiles FrameStats::DrawCpuMs() const {
    return drawCpu_.Ms();
}

double FrameStats::DrawCallsPerFrame() const {
    const auto n = drawCpu_.count();
    return n == 0 ? 0 : static_cast<double>(drawCalls_) / static_cast<double>(n);
}

double FrameStats::TextureSwitchesPerFrame() const {
    const auto n = drawCpu_.count();
    return n == 0 ? 0 : static_cast<double>(textureSwitches_) / static_cast<double>(n);
}

}  // namespace eng
