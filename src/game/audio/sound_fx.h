#pragma once
// The arena's and the screens' sound effects, played through the audio manager: which clip of a
// family (a hit tick of a few pitches, a pop by ball size, a coin chime that climbs while
// pickups follow each other quickly), at what volume, and how often. Each family has a cap of
// voices sounding at once and a shortest gap, so a volley of 24 shots a second stays a texture
// instead of a roar; stings duck the music for their length. Its own random numbers (never the
// game's) pick the variants, so sound never changes how a seeded run plays.
#include <cstdint>
#include <string>

class SoundFx {
  public:
    /// The cannon's volley: soft and dry.
    static void Shot();
    /// A bullet hit a ball that lives on; `lastTick` is the ball's own record (game seconds of
    /// its last tick): at most one tick per ball every kHitGap seconds.
    static void Hit(double& lastTick);
    /// A ball of kind 1 (biggest) to 3 split; bigger balls pop deeper.
    static void Split(int kind);
    /// The smallest ball's last burst.
    static void Burst();
    /// A coin collected.
    static void Coin();
    static void Freeze();
    static void Scatter();
    /// A ball came close to the cannon (at most once every kWarningGap seconds).
    static void Warning();
    /// A sound of the table that stands out (level pass, defeat, purchase, revive): the music
    /// gives way a little while it plays.
    static void Sting(int soundId);
    /// A sound of the table, as it stands.
    static void Play(int soundId);

    static constexpr double kHitGap = 0.06;
    static constexpr double kCoinRun = 0.6;  // pickups closer than this climb in pitch
    static constexpr double kWarningGap = 2.5;

    /// Back to the first state (tests, and the process reset).
    static void Reset();
};
