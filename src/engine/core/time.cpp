/*
 * Advances the shared clock state once per frame and restores its defaults on reset.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/process_state.h"

namespace eng {

ORB_REGISTER_RESET(ResetStage::Services, "Time", [] { Time::Reset(); });

void Time::BeginFrame(float realDelta) {
    float clamped = std::clamp(realDelta, 0.0f, kMaxDelta);
    s_.unscaledDelta = clamped;
    s_.delta = clamped * s_.timeScale;
    s_.unscaledTime += clamped;
    // A 0.5 s stall adds 0.5 here but only 0.1 to unscaledTime; a negative delta adds nothing.
    s_.realtime += realDelta > 0 ? realDelta : 0;
    s_.time += s_.delta;
    ++s_.frame;
}

void Time::Reset() {
    s_ = detail::TimeState{};
}

}  // namespace eng
