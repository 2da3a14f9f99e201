// A small additive synthesiser for the game's sounds: notes with pitch glides, vibrato and
// attack / exponential decay / release envelopes, filtered noise bursts, an echo, and a loop
// fold that makes a track seamless; a loudness meter and an Ogg Vorbis writer for the music.
#pragma once

#include <string>
#include <vector>

#include "rng.h"

namespace artgen {

inline constexpr int kSampleRate = 44100;

/// Frequency of a MIDI note number (60 is middle C, 69 the A at 440 Hz); fractions are cents.
double midiFreq(double note);

enum class Wave { Sine, Triangle, Square, Bell };

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds, release included
    double freq = 440;
    double freqEnd = 0;  // glide target (exponential); 0 keeps the pitch
    double gain = 1;
    Wave wave = Wave::Sine;
    double attack = 0.005;   // linear rise, seconds
    double decay = 1e9;      // exponential time constant after the attack, seconds
    double release = 0.02;   // linear fade at the end, seconds
    double vibrato = 0;      // depth in semitones
    double vibratoRate = 5;  // Hz
};

struct NoiseBurst {
    double start = 0, length = 0.1, gain = 1;
    double attack = 0.002, decay = 0.05;
    double cutoff = 4000, cutoffEnd = 0;  // low-pass sweep in Hz; 0 keeps the cutoff
};

class Track {
  public:
    explicit Track(double seconds);

    void add(const Note& note);
    void add(const NoiseBurst& burst, Rng& rng);
    /// Feedback echo; `circular` treats the track as a loop (for music).
    void echo(double delaySeconds, double feedback, double mix, bool circular);
    /// Adds everything past `loopSeconds` onto the start and cuts the track there, so a
    /// note that rings over the loop point continues seamlessly at the beginning.
    void foldLoop(double loopSeconds);
    /// Fades the last `seconds` linearly to silence, so the file never ends on a click.
    void fadeOut(double seconds);
    /// Scales so the largest absolute sample is `peak` (0..1).
    void normalise(double peak);
    /// Mixes another track in at `gain`.
    void mix(const Track& other, double gain);
    /// Multiplies every sample by `gain`.
    void scale(double gain);
    /// The largest absolute sample.
    double peak() const;

    const std::vector<float>& samples() const { return samples_; }

  private:
    std::vector<float> samples_;
};

/// A 16-bit PCM mono RIFF/WAVE file of the samples (clamped to -1..1).
std::string wavBytes(const std::vector<float>& samples, int rate = kSampleRate);

/// Programme loudness of a stereo loop in LUFS: K-weighted, in gated 400 ms blocks. The filters
/// run over the loop twice and measure the second turn, as the loop is heard when it repeats.
double loopLoudness(const std::vector<float>& left, const std::vector<float>& right,
                    int rate = kSampleRate);

/// An Ogg Vorbis file of a stereo pair (libvorbisenc, VBR quality -0.1..1). `tags` are comment
/// lines such as "LOOPSTART=0". The same samples always give the same bytes.
std::string oggVorbisBytes(const std::vector<float>& left, const std::vector<float>& right,
                           double quality, const std::vector<std::string>& tags,
                           int rate = kSampleRate);

}  // namespace artgen
