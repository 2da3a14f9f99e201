#pragma once
// The autoplay bot's hand for the defeat and pause dialogs: on a run's first defeat it watches
// the video to revive, on the next it gives up (once the button shows); in the arena it pauses
// now and then and taps the pause away again, and spends a skill charge when the field is
// crowded. It taps like a finger, through the pointer, and
// runs after the arena bot in the frame so that its taps win.
#include <cstdint>

#include "engine/scene/math.h"
#include "engine/scene/world.h"

namespace eng {
class GameObject;
}

class AutoplayDialogs : public eng::WorldSystem {
  public:
    static AutoplayDialogs& Instance();

    /// Adds the hand to the world's frame (once); call after the arena bot has started.
    void Start();
    void BeginFrame() override;

    /// Whether a tap of this hand is under way (the pointer is its own).
    bool tapping() const { return tap_ != Tap::None; }
    /// Taps the middle of an object's rectangle (over two or three frames); false when it cannot
    /// be seen. Other hands tap through this one, so that taps never overlap.
    bool TapObject(eng::GameObject* object);
    /// Where the middle of an active object's UI rectangle is, as fractions of the game view
    /// from its top left (the pointer's units); false when it has none or lies off screen.
    static bool CentreOf(eng::GameObject* object, eng::Vec2& fraction);

    /// Arena seconds (game time) between two pauses, and real frames a pause lasts.
    static constexpr float kPauseEvery = 20.0f;
    static constexpr int kPauseFrames = 90;
    /// Frames a dialog is left alone after it became current (its pop, a player's reading).
    static constexpr int kSettleFrames = 45;
    /// Failed videos the hand retries before it gives up instead.
    static constexpr int kVideoRetries = 2;

  private:
    static const bool kResetRegistered;  // back as at start-up, out of the world
    AutoplayDialogs() = default;
    enum class Tap { None, Release, Press, Lift };

    void StartTap(eng::Vec2 fraction);
    void StepTap();
    void PlayDefeat();
    void PlayPause();
    void PlayArena();

    Tap tap_ = Tap::None;
    eng::Vec2 tapAt_{};
    const void* lastView_ = nullptr;
    int viewFrames_ = 0;
    bool reviveThisDefeat_ = false;
    bool pressedThisDefeat_ = false;
    int revivesThisRun_ = 0;
    int failedVideos_ = 0;
    double nextPause_ = kPauseEvery;
    int sceneSubscription_ = 0;
    bool started_ = false;
};
