#pragma once
// The game's one random source, seeded once (--seed) so headless runs repeat exactly. The
// engine's raw output is mapped to ranges with our own arithmetic (the standard library's
// distributions differ between libstdc++ and libc++), so one seed plays one game everywhere.
#include <cstdint>
#include <limits>
#include <random>

namespace eng {

/// A whole number from 0 to n - 1 (n >= 1), every value equally likely: raw draws above the
/// largest multiple of n the engine can give are thrown back.
template <class Engine>
uint64_t DrawBelow(Engine& engine, uint64_t n) {
    static_assert(Engine::min() == 0, "the engine must start at 0");
    constexpr uint64_t top = Engine::max();
    if (n <= 1 || n - 1 > top) return 0;
    const uint64_t rest = (top - n + 1) % n;  // (top + 1) % n without overflow
    const uint64_t limit = top - rest;        // 0..limit holds a whole number of n
    uint64_t raw = engine();
    while (raw > limit) raw = engine();
    return raw % n;
}

/// A number from 0 up to (not including) 1 in steps of 2^-24, from the top bits of one draw.
template <class Engine>
float DrawUnit(Engine& engine) {
    static_assert(Engine::min() == 0, "the engine must start at 0");
    static_assert(Engine::max() == std::numeric_limits<uint32_t>::max() ||
                      Engine::max() == std::numeric_limits<uint64_t>::max(),
                  "the engine must give whole 32- or 64-bit words");
    constexpr int bits = Engine::max() == std::numeric_limits<uint32_t>::max() ? 32 : 64;
    const uint64_t raw = engine();
    return static_cast<float>(raw >> (bits - 24)) * 0x1p-24f;
}

/// A whole number from lo to hi, both included (hi < lo gives lo).
template <class Engine>
int DrawInclusive(Engine& engine, int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(static_cast<int64_t>(lo) +
                            static_cast<int64_t>(DrawBelow(engine, span)));
}

class Random {
  public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    /// A whole number from lo to hi, both included (hi < lo gives lo).
    static int RangeInclusive(int lo, int hi) { return DrawInclusive(Engine(), lo, hi); }
    /// A number from lo up to hi (hi itself never comes).
    static float Range(float lo, float hi) {
        if (hi <= lo) return lo;
        const float span = hi - lo;
        const float step = span * DrawUnit(Engine());
        const float x = lo + step;
        return x < hi ? x : lo;  // rounding may land on hi for a wide range: start over at lo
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
