#pragma once
// A player for headless runs and demos: it holds the pointer down in the arena and steers the
// cannon under the ball that threatens most, out from under balls about to come down on it, and
// over coins when that is safe. It only feeds the pointer, like a finger would. Asked to, it
// lapses once: after some seconds in the arena it lifts the finger (the cannon stands and holds
// its fire) until a ball hits it, so that a run meets a defeat (and its revive) whatever its
// luck.
#include <array>
#include <cstdint>

#include "engine/scene/world.h"

class AutoplayBot : public eng::WorldSystem {
  public:
    static AutoplayBot& Instance();

    /// Adds the bot to the world's frame (once).
    void Start();
    /// Takes it out again and lets go of the pointer.
    void Stop();
    void BeginFrame() override;

    /// The x the bot steers the cannon to this frame (world units).
    float targetX() const { return targetX_; }
    /// Lapses once after this many seconds of arena game time with the cannon free (0: never).
    void SetLapse(double seconds);
    /// Whether the lapse is under way (it ends with the next defeat).
    bool lapsing() const { return defeatsAtLapse_ >= 0; }

    /// Places the cannon's centre may take, across the arena.
    static constexpr int kCandidates = 41;
    /// How far ahead the balls' paths are followed, and in what steps (seconds).
    static constexpr float kHorizon = 1.0f;
    static constexpr float kStep = 0.1f;
    /// Frames between two decisions (a finger does not change its mind every frame).
    static constexpr int kDecideEvery = 3;

  private:
    static const bool kResetRegistered;  // back as at start-up, out of the world
    AutoplayBot() = default;
    /// Where the cannon should be; false when there is no arena to play.
    bool Choose(float& x);

    /// The places rounded up to whole blocks of four, which the marking adds to at once.
    static constexpr int kPadded = (kCandidates + 3) / 4 * 4;
    alignas(16) std::array<float, kPadded> danger_{};
    alignas(16) std::array<float, kPadded> early_{};
    /// Starts and ends the lapse; the arena time it waits for.
    void FollowLapse();

    float targetX_ = 0;
    int frame_ = 0;
    double lapseAfter_ = 0, arenaSeconds_ = 0;
    int64_t defeatsAtLapse_ = -1;
    bool lapseDone_ = false;
    bool started_ = false;
};
