#pragma once
// The sound output's last stage: makes up the headroom every voice was mixed with, then holds
// the samples under a ceiling with a peak limiter (instant attack, smooth release), so a busy
// mix never clips. Runs on the mixer's thread; one envelope for all interleaved channels.
#include <cstdint>

namespace eng {

class PeakLimiter {
  public:
    /// makeUp: gain applied first; ceiling: largest output (0..1); release: seconds for the
    /// gain to recover; samplesPerSecond counts every channel's samples.
    PeakLimiter(float makeUp, float ceiling, float release, float samplesPerSecond);

    void Process(int16_t* samples, int count);
    void Process(float* samples, int count);

  private:
    float Next(float x);

    float makeUp_, ceiling_, releasePerSample_;
    float envelope_ = 0;
};

}  // namespace eng
