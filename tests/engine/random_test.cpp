// The game's random numbers: our own mapping of the engine's raw output to ranges, so one seed
// plays one game with every standard library (the web build's and the desktop's).
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "support/process_fixture.h"

namespace {

using RandomTest = ProcessTest;

// An engine that hands out a script of raw values, 0..7.
struct ScriptedEngine {
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 7; }
    std::vector<result_type> script;
    size_t next = 0;
    result_type operator()() { return script.at(next++); }
};

TEST_F(RandomTest, OneSeedGivesTheSameDrawsOnEveryLibrary) {
    // mt19937_64's output is fixed by the standard and the mapping is ours: these figures hold
    // for libstdc++ and libc++ alike (libstdc++'s uniform_int_distribution draws 13 13 45 2 35
    // here, libc++'s 78 26 14 56 73).
    eng::Random::Seed(1);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(eng::Random::RangeInclusive(0, 99));
    EXPECT_EQ(ints, (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
    eng::Random::Seed(1);
    EXPECT_FLOAT_EQ(eng::Random::Range(0.0f, 1.0f), 0x1.122de8p-3f);
    EXPECT_FLOAT_EQ(eng::Random::Range(-2.3f, 2.3f), -0x1.ac2ac6p+0f);
}

TEST_F(RandomTest, WholeNumbersStayInTheirRangeAndReachBothEnds) {
    eng::Random::Seed(7);
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{1, 3}, Case{-500, 499}, Case{0, 0}, Case{5, 3}, Case{-2, -1}}) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = eng::Random::RangeInclusive(c.lo, c.hi);
            if (c.hi <= c.lo) {
                ASSERT_EQ(v, c.lo);
                continue;
            }
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        if (c.hi > c.lo && c.hi - c.lo < 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
        }
    }
    // The whole span of int does not overflow.
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        const int v = eng::Random::RangeInclusive(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, DecimalsNeverReachTheTopOfTheirRange) {
    eng::Random::Seed(3);
    for (const auto& [lo, hi] : {std::pair{0.0f, 1.0f}, std::pair{-2.3f, 2.3f},
                                 std::pair{-3e38f, 3e38f}, std::pair{1.0f, 1.0000001f}}) {
        for (int i = 0; i < 4000; ++i) {
            const float v = eng::Random::Range(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
        }
    }
    EXPECT_EQ(eng::Random::Range(2.0f, 1.0f), 2.0f);
}

TEST_F(RandomTest, DrawsPastTheLastWholeMultipleAreThrownBack) {
    // 0..7 holds two whole runs of 0..2 (0..5): 7 and 6 would favour 0 and 1, so they go back.
    ScriptedEngine engine{{7, 6, 4, 2}};
    EXPECT_EQ(eng::DrawBelow(engine, 3), 1u);
    EXPECT_EQ(engine.next, 3u);
    EXPECT_EQ(eng::DrawBelow(engine, 1), 0u);  // one value: nothing drawn
    EXPECT_EQ(engine.next, 3u);
    EXPECT_EQ(eng::DrawInclusive(engine, 10, 17), 12);  // a whole run: every draw counts
}

TEST_F(RandomTest, AUnitDrawFromA32BitEngineUsesItsTopBits) {
    struct Top {
        using result_type = uint32_t;
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return UINT32_MAX; }
        result_type value;
        result_type operator()() { return value; }
    };
    Top top{UINT32_MAX};
    EXPECT_LT(eng::DrawUnit(top), 1.0f);
    EXPECT_EQ(eng::DrawUnit(top), 1.0f - 0x1p-24f);
    Top half{0x80000000u};
    EXPECT_EQ(eng::DrawUnit(half), 0.5f);
}

}  // namespace
