/*
 * On reset, overwrites the shared figures in place, keeping references valid.
 */
#include "game/core/run_stats.h"

#include "engine/core/process_state.h"

ORB_REGISTER_RESET(ResetStage::State, "RunStats", [] { RunStats::Get() = RunStats{}; });
