/*
 * Turns kicks into a fading view offset: the first kick enrols the shared instance in the world,
 * whose update then hands each frame's offset to the renderer.
 */
#include "game/arena/view_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "game/core/desktop_prefs.h"

ViewShake& ViewShake::Instance() {
    static ViewShake shake;
    return shake;
}

// Leaves the world and starts again as at start-up.
const bool ViewShake::kResetRegistered =
    eng::RegisterReset(eng::ResetStage::Observers, "ViewShake", [] {
        ViewShake& shake = Instance();
        eng::World::Get().RemoveSystem(&shake);
        shake = ViewShake();
    });

void ViewShake::Kick(float pixels) {
    if (DesktopPrefs::ReducedFlashes()) return;
    if (!added_) {
        eng::World::Get().AddSystem(this);
        added_ = true;
    }
    // The running kick counts by its time left: 9 pixels with 0.09 of 0.18 seconds to go weigh
    // 4.5, so a kick of 3 keeps 4.5.
    strength_ = std::min(kMaxPixels, std::max(strength_ * left_ / kSeconds, pixels));
    left_ = kSeconds;
}

void ViewShake::AfterUpdate() {
    if (left_ <= 0) {
        offset_ = {};
        return;
    }
    left_ = std::max(0.0f, left_ - eng::Time::unscaledDeltaTime());
    // Two crossing wobbles, fading quadratically: a thud, not a rattle.
    phase_ += eng::Time::unscaledDeltaTime() * 55.0f;
    const float fade = (left_ / kSeconds) * (left_ / kSeconds);
    offset_ = {strength_ * fade * std::sin(phase_),
               0.6f * strength_ * fade * std::cos(phase_ * 1.3f)};
    // The frame in which the time runs out still passes here with a fade of 0, so the renderer
    // ends on a zero offset.
    if (eng::Renderer* r = eng::Renderer::Current()) r->SetShake(offset_);
}
