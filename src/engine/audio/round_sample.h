#pragma once
// Rounds a mixed sample to a whole number the way std::lround does (halves away from zero),
// inline: the library call, twice for every sample sent out, was a tenth of the mixer thread.
#include <cmath>

namespace eng {

/// std::lround of a float. A float is exact as a double, and so is adding a half to one below
/// 2^24 in size (from there on every float is whole), so the cut toward zero rounds halves away;
/// the rest (huge, infinite, not a number) goes to std::lround itself.
inline long RoundSample(float x) {
    if (!(std::fabs(x) < 16777216.0f)) return std::lround(x);
    const double d = x;
    return static_cast<long>(d + std::copysign(0.5, d));
}

}  // namespace eng
