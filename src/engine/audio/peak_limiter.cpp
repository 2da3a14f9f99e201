/*
 * Scales each sample by the make-up gain, then turns it down while a decaying peak envelope is
 * above the ceiling; the envelope carries over from one Process call to the next.
 */
#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/round_sample.h"

namespace eng {

PeakLimiter::PeakLimiter(float makeUp, float ceiling, float release, float samplesPerSecond)
    : makeUp_(makeUp),
      ceiling_(ceiling),
      releasePerSample_(std::exp(-1.0f / (release * samplesPerSecond))) {}

float PeakLimiter::Next(float x) {
    x *= makeUp_;
    const float level = std::fabs(x);
    // With a ceiling of 0.8, a level of 1.6 halves this sample and nearly halves those just after
    // it.
    envelope_ = std::max(level, envelope_ * releasePerSample_);
    // The envelope is never below this sample's level, so the product stays under the ceiling.
    return envelope_ > ceiling_ ? x * (ceiling_ / envelope_) : x;
}

void PeakLimiter::Process(int16_t* samples, int count) {
    for (int i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(RoundSample(Next(samples[i] / 32768.0f) * 32767.0f));
    }
}

void PeakLimiter::Process(float* samples, int count) {
    for (int i = 0; i < count; ++i) samples[i] = Next(samples[i]);
}

}  // namespace eng
