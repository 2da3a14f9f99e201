#pragma once
// The game's one random source, seeded once (--seed) so headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    /// A whole number from lo to hi, both included (hi < lo gives lo).
    static int RangeInclusive(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(Engine());
    }
    /// A number from lo to hi.
    static float Range(float lo, float hi) {
        if (hi <= lo) return lo;
        return std::uniform_real_distribution<float>(lo, hi)(Engine());
    }
    /// A number from 0 to 1.
    static float value() { return Range(0.0f, 1.0f); }

  private:
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine(1);
        return engine;
    }
};

}  // namespace eng
