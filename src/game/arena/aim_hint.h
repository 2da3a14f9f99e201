#pragma once
// The first level's lesson: until a player's first bullet hits a ball, level 1 shows "Hold to
// fire, move to aim" with the way to do it (the mouse or Space on the desktop, a finger on a
// touch screen), pulsing gently above the cannon, and its first ball waits for the first press.
// The hint fades out at the first hit, which is saved, so it never comes again.
#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class AimHint : public eng::Component {
    ORB_COMPONENT(AimHint)
  public:
    /// The desktop's form (mouse, Space) and the touch form (a finger); set in the scene.
    eng::GameObject* mouseForm = nullptr;
    eng::GameObject* touchForm = nullptr;
    /// A host whose screen is touched first of all (the phone, the web on a phone) sets this.
    ORB_KEPT_ACROSS_RESETS("what the device offers, fixed for the process");
    static inline bool touchFirst = false;
    /// Seconds the hint takes to fade out after the first hit.
    static constexpr float kFadeSeconds = 0.35f;

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    /// This run teaches: level 1 for a player whose bullets never hit a ball.
    static bool Teaching();
    /// A bullet hit a ball: the lesson is learnt (saved once) and the hint fades.
    static void OnHit();
    /// The hint of the running arena is on screen (and not fading).
    static bool Showing();

  private:
    void Go();
    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline AimHint* instance_ = nullptr;
    eng::Tween::Ptr pulse_;
    bool going_ = false;
};
