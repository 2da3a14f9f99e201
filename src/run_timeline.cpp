/*
 * Writes one JSON line for each simulated minute reached. OnFrame adds up the time spent in and
 * out of the arena and asks the figures callback when a minute is due; Finish closes the file and
 * tells whether the writing succeeded.
 */
#include "run_timeline.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

RunTimeline::RunTimeline(const std::string& path, Figures figures)
    : path_(path), out_(path, std::ios::trunc), figures_(std::move(figures)) {
    if (!out_) eng::Log::Error("could not write the timeline " + path);
}

bool RunTimeline::Finish() {
    // A repeated call finds the file closed and gives the earlier verdict again.
    if (!out_.is_open()) return !failed_;
    out_.close();
    if (out_.fail() && !failed_) {
        eng::Log::Error("could not write the timeline " + path_ + ": " + std::strerror(errno));
        failed_ = true;
    }
    return !failed_;
}

void RunTimeline::OnFrame(double simulatedSeconds, double frameSeconds, bool inArena) {
    (inArena ? arenaSeconds_ : screenSeconds_) += frameSeconds;
    // A tiny allowance: sixty frames of 1/60 s add up to a hair under a second in doubles.
    const auto minutes = static_cast<int64_t>(std::floor((simulatedSeconds + 1e-6) / 60.0));
    while (out_ && minutesWritten_ < minutes) {
        ++minutesWritten_;
        nlohmann::ordered_json line = {{"minute", minutesWritten_}};
        const nlohmann::ordered_json figures = figures_();
        for (const auto& [key, value] : figures.items()) line[key] = value;
        // Running totals since the start, not the share of this minute.
        line["arenaSeconds"] = std::round(arenaSeconds_ * 100) / 100;
        line["screenSeconds"] = std::round(screenSeconds_ * 100) / 100;
        out_ << eng::JsonText(line) << '\n' << std::flush;
        if (!out_) {
            eng::Log::Error("could not write the timeline " + path_ + ": " + std::strerror(errno));
            failed_ = true;
        }
    }
}
