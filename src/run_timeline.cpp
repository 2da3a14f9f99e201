/*
 * Adds each frame's length to the arena or screen total, then writes one line per simulated minute
 * passed.
 */
#include "run_timeline.h"

#include <cmath>

#include "engine/core/log.h"

RunTimeline::RunTimeline(const std::string& path, Figures figures)
    : out_(path, std::ios::trunc), figures_(std::move(figures)) {
    if (!out_) eng::Log::Error("could not write the timeline " + path);
}

void RunTimeline::OnFrame(double simulatedSeconds, double frameSeconds, bool inArena) {
    (inArena ? arenaSeconds_ : screenSeconds_) += frameSeconds;
    // A tiny allowance: sixty frames of 1/60 s add up to a hair under a second in doubles.
    const auto minutes = static_cast<int64_t>(std::floor((simulatedSeconds + 1e-6) / 60.0));
    // Catches up after a long frame: a jump from 59 s to 185 s writes minutes 1, 2 and 3, all with
    // the totals of this frame.
    while (out_ && minutesWritten_ < minutes) {
        ++minutesWritten_;
        nlohmann::ordered_json line = {{"minute", minutesWritten_}};
        const nlohmann::ordered_json figures = figures_();
        for (const auto& [key, value] : figures.items()) line[key] = value;
        line["arenaSeconds"] = std::round(arenaSeconds_ * 100) / 100;
        line["screenSeconds"] = std::round(screenSeconds_ * 100) / 100;
        // Flushed so finished minutes are readable while the run goes on.
        out_ << line.dump() << '\n' << std::flush;
    }
}
