/*
 * Hands coroutines to the UI manager's component; a delayed call is first wrapped in a small
 * coroutine and takes the same route, so it too is dropped without a manager.
 */
#include "game/ui/utils_routines.h"

#include "engine/core/log.h"
#include "game/ui/ui_mgr.h"

namespace Utils {

namespace {
eng::Routine SecondsThen(float sec, std::function<void()> action) {
    co_await eng::WaitForSeconds(sec);
    // An empty action is allowed: the wait runs, then nothing happens.
    if (action) action();
}
}  // namespace

eng::RoutineHandle StartRoutine(eng::Routine routine) {
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) {
        eng::Log::Error("no UI manager to run a routine on; it was dropped");
        return {};
    }
    return mgr->StartCoroutine(std::move(routine));
}

eng::RoutineHandle WaitForSeconds(float sec, std::function<void()> action) {
    return StartRoutine(SecondsThen(sec, std::move(action)));
}

}  // namespace Utils
