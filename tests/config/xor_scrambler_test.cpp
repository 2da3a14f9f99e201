/*
 * Checks the XOR scrambling of table text, the UTF-8 and UTF-16 conversions around it, the
 * trimming done before it and the form a key must have. UTF-8 text is converted to UTF-16,
 * combined unit by unit with the repeating key and converted back, so the same call scrambles and
 * restores.
 */
#include "engine/crypto/xor_scrambler.h"

#include <gtest/gtest.h>

#include <string>

#include "game/config/config_mgr.h"
#include "game/core/table_key.h"

namespace {

// Any key of the tables' form.
constexpr std::string_view kKey = "wdhxnsla";

// The target sign is a surrogate pair in UTF-16. Lowercase key letters change only the low seven
// bits, so both halves stay surrogates and the result can still be encoded.
TEST(XorScrambler, ScramblingTwiceGivesTheTextBack) {
    const std::string texts[] = {
        R"([{"key": 1, "name": "click"}])",
        "表GlobalCfg上没有此数据1",
        "target \xF0\x9F\x8E\xAF reached",  // a character outside the 16-bit range
        "",
    };
    for (const auto& text : texts) {
        const auto once = eng::XorScrambler::ApplyUtf8(text, kKey);
        ASSERT_TRUE(once) << text;
        // Empty text has nothing to scramble and stays equal.
        if (!text.empty()) {
            EXPECT_NE(*once, text);
        }
        const auto twice = eng::XorScrambler::ApplyUtf8(*once, kKey);
        ASSERT_TRUE(twice) << text;
        EXPECT_EQ(*twice, text);
    }
}

TEST(XorScrambler, KeyRepeatsFromItsFirstUnit) {
    const std::u16string key = u"wdhxnsla";
    const std::u16string text = u"abcdefghijk\u8868";  // longer than the key, one wide unit
    const std::u16string out = ConfigMgr::TextDecrypt(text, key);
    ASSERT_EQ(out.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(out[i], static_cast<char16_t>(text[i] ^ key[i % 8])) << "unit " << i;
    }
    EXPECT_EQ(out[8], static_cast<char16_t>(u'i' ^ u'w'));  // position 8 reuses key[0]
}

// Malformed input gives no result at all, not a text with replacement characters.
TEST(XorScrambler, RejectsMalformedUtf8AndLoneSurrogates) {
    const std::string bad[] = {
        "\x80",              // stray continuation byte
        "\xC0\xAF",          // overlong "/"
        "\xE2\x82",          // cut short
        "\xED\xA0\x80",      // an encoded surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xFF",
    };
    for (const auto& bytes : bad) {
        EXPECT_FALSE(eng::Utf8ToUtf16(bytes)) << testing::PrintToString(bytes);
        EXPECT_FALSE(eng::XorScrambler::ApplyUtf8(bytes, kKey));
    }
    EXPECT_FALSE(eng::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))));
    EXPECT_FALSE(eng::Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))));
}

TEST(XorScrambler, TrimsUnicodeWhiteSpaceButNotControlCharacters) {
    EXPECT_EQ(eng::TrimWhiteSpace(u" \t\r\n\u3000\u00A0x y\u2028 "), u"x y");
    // The explicit length 3 keeps the NULs, at which a plain literal would end.
    const std::u16string withNul(u"\0x\0", 3);
    EXPECT_EQ(eng::TrimWhiteSpace(withNul), withNul);
    EXPECT_EQ(eng::TrimWhiteSpace(u" \n "), u"");
}

TEST(TableKey, OnlyEightLowercaseLettersPass) {
    EXPECT_TRUE(IsValidTableKey(kKey));
    // Seven letters, nine, a capital, a digit and no letters at all.
    for (const char* key : {"abcdefg", "abcdefghi", "abcdEfgh", "abcd1fgh", ""}) {
        EXPECT_FALSE(IsValidTableKey(key)) << key;
    }
}

}  // namespace
