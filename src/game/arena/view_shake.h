#pragma once
// A short shake of the whole view when something big bursts: drawn only (the camera and the
// arena do not move), dying out over a fraction of a second, and left out with reduced flashes.
#include "engine/scene/world.h"

class ViewShake : public eng::WorldSystem {
  public:
    static constexpr float kSeconds = 0.18f;
    /// Strongest shake, in view pixels.
    static constexpr float kMaxPixels = 9.0f;

    static ViewShake& Instance();
    /// Adds a shake of about pixels that dies out in kSeconds; a stronger kick wins.
    void Kick(float pixels);
    /// This frame's offset (0 when still).
    eng::Vec2 offset() const { return offset_; }

    void AfterUpdate() override;

  private:
    static const bool kResetRegistered;  // back as at start-up, out of the world
    bool added_ = false;
    float strength_ = 0, left_ = 0, phase_ = 0;
    eng::Vec2 offset_{};
};
