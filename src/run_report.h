#pragma once
// Part of the composition root: the figures of a run, as the headless report (--report) and the
// web page write them: the game's counts, and what the frames cost.
#include <nlohmann/json.hpp>

#include "engine/platform/app.h"

/// The report: frames, simulated seconds, the game's figures, and "frame" (what frames cost).
nlohmann::ordered_json ReportFigures(const eng::App& app);
/// The report's figures without "frame", and the upgrades' levels, for the timeline.
nlohmann::ordered_json TimelineFigures(const eng::App& app);
