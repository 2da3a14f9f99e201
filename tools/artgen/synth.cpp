/*
 * Builds sounds by adding notes and filtered noise into one buffer of mono float samples, then
 * shapes that buffer as a whole and packs it as WAV bytes. Both kinds of sound go through the same
 * envelope and add to what is already there, so they may overlap and exceed full scale for a
 * while. Echo, fold, fade and gain work on the finished mix, so they belong after the notes they
 * should affect. Levels are brought into range last, and wavBytes clips what still sticks out.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace artgen {

double midiFreq(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

namespace {

constexpr double kTau = 6.283185307179586;

// Phase counts in turns, not radians, and just its fraction matters.
double waveAt(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square: {
            // Band-limited: the first odd harmonics only, so it stays soft.
            double s = 0;
            // At a quarter turn the sum is 1 - 1/3 + 1/5 - 1/7, about 0.72, or 0.65 after scaling.
            for (int n = 1; n <= 7; n += 2) s += std::sin(kTau * p * n) / n;
            return s * 0.9;
        }
        case Wave::Bell:
            return 0.7 * std::sin(kTau * p) + 0.2 * std::sin(kTau * p * 2) +
                   0.1 * std::sin(kTau * p * 3.01);
    }
    return 0;
}

// Three factors multiplied together. With attack 0.001, decay 0.012, length 0.06 and release 0.02,
// t = 0.013 gives 1 * exp(-1) * 1, about 0.37. A zero attack or release skips its division; decay
// must not be zero.
double envelope(double t, double length, double attack, double decay, double release) {
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = t > attack ? std::exp(-(t - attack) / decay) : 1.0;
    double r = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
    return a * d * r;
}

// Low byte first, as RIFF requires, whatever the byte order of the machine.
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

Track::Track(double seconds)
    : samples_(static_cast<size_t>(std::ceil(seconds * kSampleRate)), 0.0f) {}

void Track::add(const Note& n) {
    const size_t first = static_cast<size_t>(n.start * kSampleRate);
    const size_t count = static_cast<size_t>(n.length * kSampleRate);
    const double f1 = n.freqEnd > 0 ? n.freqEnd : n.freq;
    double phase = 0;
    // A note running past the end of the track is cut off there; the track doesn't grow.
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Equal times give equal pitch ratios: halfway from 1900 to 1000 Hz the pitch is about
        // 1378, not 1450. The division needs freq above zero.
        double f = n.freq * std::pow(f1 / n.freq, t / n.length);
        if (n.vibrato > 0) {
            // The vibrato fades in over the first quarter second.
            double depth = n.vibrato * std::min(1.0, t / 0.25);
            f *= std::pow(2.0, depth * std::sin(kTau * n.vibratoRate * t) / 12.0);
        }
        // Phase is accumulated from the momentary frequency, so glides and vibrato bend the wave
        // without jumps.
        phase += f / kSampleRate;
        samples_[first + i] += static_cast<float>(
            n.gain * waveAt(n.wave, phase) * envelope(t, n.length, n.attack, n.decay, n.release));
    }
}

void Track::add(const NoiseBurst& b, Rng& rng) {
    const size_t first = static_cast<size_t>(b.start * kSampleRate);
    const size_t count = static_cast<size_t>(b.length * kSampleRate);
    const double c1 = b.cutoffEnd > 0 ? b.cutoffEnd : b.cutoff;
    double low = 0;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double cutoff = b.cutoff * std::pow(c1 / b.cutoff, t / b.length);
        const double k = 1 - std::exp(-kTau * cutoff / kSampleRate);
        // A one-pole low-pass: low moves a fraction k towards a fresh random value, and a lower
        // cutoff means a smaller k and a duller sound.
        low += k * (rng.range(-1, 1) - low);
        samples_[first + i] +=
            static_cast<float>(b.gain * low * envelope(t, b.length, b.attack, b.decay, 0.01));
    }
}

void Track::echo(double delaySeconds, double feedback, double mix, bool circular) {
    const size_t n = samples_.size();
    const size_t d = static_cast<size_t>(delaySeconds * kSampleRate);
    if (d == 0 || d >= n) return;
    std::vector<float> wet(n, 0.0f);
    // Circular: a few turns around the loop settle the echo into its steady state.
    const size_t turns = circular ? 4 : 1;
    for (size_t k = 0; k < turns * n; ++k) {
        const size_t i = k % n;
        // Without the wrap, the first d samples have nothing before them to repeat.
        if (!circular && i < d) continue;
        const size_t j = (i + n - d) % n;
        // Reads the dry samples, which stay untouched until the last loop. With feedback 0.3 and
        // mix 0.25, a click of 1 returns as 0.25, then 0.075.
        wet[i] = static_cast<float>(feedback * wet[j] + samples_[j]);
    }
    for (size_t i = 0; i < n; ++i) samples_[i] += static_cast<float>(mix * wet[i]);
}

void Track::foldLoop(double loopSeconds) {
    const size_t n = static_cast<size_t>(std::llround(loopSeconds * kSampleRate));
    // The modulo lets a tail longer than the loop wrap several times; n must not be zero.
    for (size_t i = n; i < samples_.size(); ++i) samples_[i % n] += samples_[i];
    samples_.resize(n);
}

void Track::fadeOut(double seconds) {
    const size_t n = samples_.size();
    const size_t len = std::min(n, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < len; ++i) {
        samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(len);
    }
}

void Track::normalise(double peak) {
    float top = 0;
    for (float s : samples_) top = std::max(top, std::fabs(s));
    // A silent track is left alone, which avoids dividing by zero.
    if (top <= 0) return;
    const float scale = static_cast<float>(peak / top);
    for (float& s : samples_) s *= scale;
}

void Track::mix(const Track& other, double gain) {
    const size_t n = std::min(samples_.size(), other.samples_.size());
    for (size_t i = 0; i < n; ++i) samples_[i] += static_cast<float>(gain * other.samples_[i]);
}

void Track::scale(double gain) {
    for (float& s : samples_) s = static_cast<float>(s * gain);
}

double Track::peak() const {
    float top = 0;
    for (float s : samples_) top = std::max(top, std::fabs(s));
    return top;
}

std::string wavBytes(const std::vector<float>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);  // fmt chunk size
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * 2);  // byte rate
    put16(out, 2);                                // block align
    put16(out, 16);                               // bits per sample
    out += "data";
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamped before scaling, so a sample beyond full scale flattens instead of wrapping to
        // the opposite sign.
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return out;
}

}  // namespace artgen
