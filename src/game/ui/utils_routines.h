#pragma once
// The routine host's two operations for code that is not a scene component: routines run on the
// UI manager's component, which lives for the whole process.
#include <functional>

#include "engine/scene/routine.h"

namespace Utils {

/// Starts the routine on the UI manager's component; a null handle when there is no manager.
eng::RoutineHandle StartRoutine(eng::Routine routine);
/// Calls action once, sec seconds of game time from now (stands still while paused).
eng::RoutineHandle WaitForSeconds(float sec, std::function<void()> action);

}  // namespace Utils
