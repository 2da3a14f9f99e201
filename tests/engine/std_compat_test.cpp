// Our own floating-point to_chars/from_chars (for a standard library without them) give what
// the standard's give, text for text and value for value.
#include "engine/platform/std_compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fb = eng::charconv_fallback;

// Runs one set of inputs through the fallback conversions and through the standard library's own,
// and takes the standard's answer as the expected one. Values supplies the numbers, and
// ExpectSameText formats each into two separate buffers and compares error code and text. The
// reading test goes the other way, parsing hand-written texts and printed floats with both
// parsers. Refusal of a short buffer and BitCast are checked against fixed answers instead. The
// format pack may be empty, which selects the shortest-text overloads.
template <class T, class... Format>
void ExpectSameText(T value, Format... format) {
    char ours[128], theirs[128];
    const auto a = fb::ToChars(ours, ours + sizeof ours, value, format...);
    const auto b = std::to_chars(theirs, theirs + sizeof theirs, value, format...);
    ASSERT_EQ(a.ec, b.ec);
    EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr))
        << "for " << static_cast<double>(value);
}

// The literals are floats even when T is double, so 0.1f becomes the double 0.10000000149011612
// and tests a long text. Zero is listed with both signs because the minus sign must survive
// printing.
template <class T>
std::vector<T> Values() {
    std::vector<T> v = {0,
                        -0.0f,
                        1,
                        -1,
                        0.5f,
                        0.1f,
                        100,
                        1e10f,
                        123456792.0f,
                        1e-5f,
                        1e-4f,
                        0.001f,
                        1e21f,
                        1e22f,
                        1.5e-7f,
                        2.3f,
                        -2.3f,
                        60,
                        0.35f,
                        12.4f,
                        1e-38f,
                        3e38f,
                        1e-45f,
                        16777216.0f,
                        16777218.0f,
                        0.0001234f,
                        std::numeric_limits<T>::max(),
                        std::numeric_limits<T>::min(),
                        std::numeric_limits<T>::denorm_min(),
                        std::numeric_limits<T>::infinity(),
                        -std::numeric_limits<T>::infinity()};
    // And a spread of bit patterns over every exponent.
    std::mt19937_64 bits(20261231);
    // The seed is fixed, so each run sees the same patterns and a failure can be repeated.
    for (int i = 0; i < 4000; ++i) {
        T x;
        if constexpr (sizeof(T) == 4) {
            const auto u = static_cast<uint32_t>(bits());
            std::memcpy(&x, &u, sizeof x);
        } else {
            const uint64_t u = bits();
            std::memcpy(&x, &u, sizeof x);
        }
        // Patterns with all exponent bits set are NaN or infinite and are dropped. The infinities
        // are already in the list above.
        if (std::isfinite(x)) v.push_back(x);
    }
    return v;
}

TEST(StdCompatTest, ShortestTextMatchesTheStandardsForFloatsAndDoubles) {
    for (const float f : Values<float>()) ExpectSameText(f);
    // Widening changes the shortest text: 0.1f prints as 0.1, but the same value as a double needs
    // 0.10000000149011612 to differ from its neighbours.
    for (const float f : Values<float>()) ExpectSameText(static_cast<double>(f));
    for (const double d : Values<double>()) ExpectSameText(d);
}

TEST(StdCompatTest, GeneralWithAPrecisionMatchesTheStandards) {
    for (const float f : Values<float>()) {
        // Precision counts significant digits, and 0 is treated as 1. For 123456792, precision 7
        // gives 1.234568e+08 because the exponent 8 is not below 7, while 9 gives 123456792.
        for (const int precision : {7, 1, 0, 9}) {
            ExpectSameText(f, std::chars_format::general, precision);
        }
    }
}

TEST(StdCompatTest, ReadingMatchesTheStandardsInValueLengthAndError) {
    // Many entries are valid only in part, and the parser must stop at the right character: "1e"
    // uses one character, "1.5e+3x" six, "0x10" only the zero. A leading plus or space is an
    // error. The large and small exponents straddle the limits of float and double separately, so
    // 1e50 overflows a float but not a double.
    std::vector<std::string> texts = {"1",
                                      "-1",
                                      "0",
                                      "-0",
                                      "2.5",
                                      ".5",
                                      "5.",
                                      "1e",
                                      "1e+",
                                      "1.5e+3x",
                                      "1E-3",
                                      "e5",
                                      "-",
                                      "+1",
                                      " 1",
                                      "",
                                      "0x10",
                                      "inf",
                                      "-INF",
                                      "infinity",
                                      "infinit",
                                      "nan",
                                      "nan(abc)",
                                      "nanx",
                                      "1e-40",
                                      "1e-50",
                                      "1e50",
                                      "1e400",
                                      "1e-400",
                                      "4e-320",
                                      "1e-45",
                                      "3.4028236e38",
                                      "12.40",
                                      "0.35",
                                      "99999999999999999999",
                                      "1.000000000000000000001",
                                      "--1",
                                      "1..2"};
    for (const float f : Values<float>()) {
        char buf[64];
        texts.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, f).ptr);
    }
    for (const std::string& t : texts) {
        const char* first = t.data();
        const char* last = first + t.size();
        // Both start from the same odd value, so if one parser writes its result on an error and
        // the other leaves it alone, the comparison below fails.
        float ours = -7, theirs = -7;
        const auto a = fb::FromChars(first, last, ours);
        const auto b = std::from_chars(first, last, theirs);
        EXPECT_EQ(a.ec, b.ec) << '"' << t << '"';
        EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << t << '"';
        // A NaN is unequal even to itself, so only being NaN is compared, not its bits.
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(ours)) << t;
        } else {
            // Comparing bytes tells -0 from 0, which == would treat as equal.
            EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << '"' << t << '"';
        }
        double dOurs = -7, dTheirs = -7;
        const auto c = fb::FromChars(first, last, dOurs);
        const auto d = std::from_chars(first, last, dTheirs);
        EXPECT_EQ(c.ec, d.ec) << '"' << t << '"';
        EXPECT_EQ(c.ptr - first, d.ptr - first) << '"' << t << '"';
        if (!std::isnan(dTheirs)) {
            EXPECT_EQ(dOurs, dTheirs) << '"' << t << '"';
        }
    }
}

// Three characters cannot hold "123.25" or "0.3333333", so both overloads must report the error.
TEST(StdCompatTest, TooSmallABufferIsRefused) {
    char buf[3];
    EXPECT_EQ(fb::ToChars(buf, buf + sizeof buf, 123.25f).ec, std::errc::value_too_large);
    EXPECT_EQ(fb::ToChars(buf, buf + sizeof buf, 1.0f / 3, std::chars_format::general, 7).ec,
              std::errc::value_too_large);
}

TEST(StdCompatTest, BitCastGivesTheBits) {
    // 1.0f has a clear sign bit, a zero fraction and the biased exponent 127, and 127 shifted left
    // by 23 is 0x3f800000.
    EXPECT_EQ(eng::BitCast<uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(eng::BitCast<float>(0xc0000000u), -2.0f);
}

}  // namespace
