#pragma once
// The sound output: SDL2_mixer on the first sound that plays. Without an audio device the game
// goes on in silence (one log line); sources still follow their clips' lengths, so everything
// that asks whether a sound is playing behaves the same.
#include <cstdint>

struct Mix_Chunk;

namespace eng {

/// What a sound is, for the player's separate volumes.
enum class AudioGroup { Effects, Music };

class AudioDevice {
  public:
    /// Opens the mixer once; false (logged once) when there is no device.
    static bool Open();
    /// Whether sounds are actually heard.
    static bool available();
    /// Never opens a device (tests and benchmarks that must stay silent).
    static void ForceSilent(bool silent);

    /// Starts a chunk; returns a play id (0 when silent). volume 0..1 before the group's and the
    /// master volume.
    static uint64_t Play(Mix_Chunk* chunk, bool loop, float volume,
                         AudioGroup group = AudioGroup::Effects);
    static void Stop(uint64_t playId);
    static void Pause(uint64_t playId);
    static void Resume(uint64_t playId);
    static void SetVolume(uint64_t playId, float volume);

    /// Volume of everything, 0..1.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    /// Volume of one group, 0..1, under the master volume.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float groupVolume(AudioGroup group);
    /// Stops every sound and closes the mixer.
    static void Close();
};

}  // namespace eng
