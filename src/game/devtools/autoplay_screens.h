#pragma once
// The autoplay bot's hand for the screens around the arena: it ticks the terms box if it is not
// ticked, shops (AutoplayShops) and then presses play on the home screen, goes on to the next
// level from the level-pass dialog, declines the rating and the feedback, and closes messages
// and the help page. It taps by the buttons' names through the pointer, with the defeat and
// pause hand's taps (which it starts too), after giving each screen a moment, as a player would.
#include "engine/scene/world.h"

namespace eng {
class GameObject;
}

class AutoplayScreens : public eng::WorldSystem {
  public:
    static AutoplayScreens& Instance();

    /// Adds the hand (and the defeat and pause hand whose taps it shares) to the frame, once.
    void Start();
    void BeginFrame() override;

    /// Frames a screen is left alone after it came up (its pop, a player's reading).
    static constexpr int kSettleFrames = 45;
    /// Frames the home screen shows before play is pressed.
    static constexpr int kHomeFrames = 90;
    /// Frames the level-pass dialog is looked at (the host's full-screen ad comes first).
    static constexpr int kPassFrames = 180;

  private:
    static const bool kResetRegistered;  // back as at start-up, out of the world
    AutoplayScreens() = default;
    /// The named button of the screen in front, or nullptr when none is to be pressed.
    eng::GameObject* ButtonToPress();

    const void* lastView_ = nullptr;
    int viewFrames_ = 0;
    int sceneFrames_ = 0;
    int passFrames_ = 0;
    bool spinTried_ = false;
    bool started_ = false;
};
