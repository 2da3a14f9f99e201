#pragma once
// The sound output: SDL2_mixer on the first sound that plays. Without an audio device the game
// goes on in silence (one log line); sources still follow their clips' lengths, so everything
// that asks whether a sound is playing behaves the same. The mixer always runs at 44.1 kHz,
// 16-bit stereo (SDL converts to the device). Effects share a fixed budget of voices
// (when all are busy the quietest, then the oldest, gives way to a sound at least as loud;
// a quieter one is dropped); music streams on two voices of its own. Every voice mixes with
// headroom and a peak limiter keeps the output under -1 dBFS.
#include <cstdint>

struct Mix_Chunk;

namespace eng {

class AudioClip;

/// What a sound is, for the player's separate volumes.
enum class AudioGroup { Effects, Music };

class AudioDevice {
  public:
    /// Voices reserved for music (an arena and a home loop) and shared by effects.
    static constexpr int kMusicVoices = 2;
    static constexpr int kEffectVoices = 16;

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
    /// Starts a clip: its chunk, or its stream for an Ogg Vorbis clip (the music).
    static uint64_t Play(const AudioClip& clip, bool loop, float volume,
                         AudioGroup group = AudioGroup::Effects);
    static void Stop(uint64_t playId);
    /// Whether the sound of this play id still has its voice and sounds (false when silent).
    static bool Playing(uint64_t playId);
    static void Pause(uint64_t playId);
    static void Resume(uint64_t playId);
    static void SetVolume(uint64_t playId, float volume);

    /// Volume of everything, 0..1.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    /// Volume of one group, 0..1, under the master volume.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float groupVolume(AudioGroup group);
    /// Silences one group whatever its volume says (a switch beside the volume, so turning it
    /// back on gives the volume back as it was).
    static void SetGroupMuted(AudioGroup group, bool muted);
    static bool groupMuted(AudioGroup group);
    /// What a group is heard at: its volume, or 0 while muted.
    static float groupGain(AudioGroup group);
    /// Effect voices sounding now, voices taken from a quieter sound, and sounds not started
    /// because every voice was louder (since the device opened).
    static int voicesPlaying();
    static uint64_t voicesStolen();
    static uint64_t soundsDropped();
    /// Sample frames the output stage has sent to the device since it opened (a clock that
    /// places a moment of the game in a recording of its output).
    static uint64_t framesMixed();

    /// Stops every sound and closes the mixer.
    static void Close();
};

}  // namespace eng
