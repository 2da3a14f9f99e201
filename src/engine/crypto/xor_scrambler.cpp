/*
 * Scrambles text in place by XOR and converts between UTF-8 and UTF-16 so that UTF-8 text can go
 * through the same step. ApplyUtf8 decodes text and key, applies the key to the 16-bit units and
 * encodes the result again; a failure in either conversion ends the call with nullopt. The
 * functions share no state.
 */
#include "engine/crypto/xor_scrambler.h"

#include <cstdint>

namespace {

// A multi-byte UTF-8 lead: its tag bits, payload bits, continuation count and the smallest code
// point that length may carry (anything smaller is an overlong form).
struct Utf8Form {
    unsigned char mask, tag, payload;
    int extra;
    char32_t min;
};
// Lead byte 0xE2 matches the second row, since 0xE2 & 0xF0 is 0xE0: its payload is 0x02 and two
// more bytes follow.
constexpr Utf8Form kUtf8Forms[] = {
    {0xE0, 0xC0, 0x1F, 1, 0x80}, {0xF0, 0xE0, 0x0F, 2, 0x800}, {0xF8, 0xF0, 0x07, 3, 0x10000}};

}  // namespace

namespace eng {

void XorScrambler::Apply(std::span<char16_t> text, std::u16string_view key) {
    if (key.empty()) return;
    const size_t m = key.size();
    // k follows i modulo m without a division: with a key of 3 units it runs 0, 1, 2, 0.
    for (size_t i = 0, k = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(text[i] ^ key[k]);
        if (++k == m) k = 0;
    }
}

std::u16string XorScrambler::Apply(std::u16string_view text, std::u16string_view key) {
    std::u16string out(text);
    Apply(std::span<char16_t>(out), key);
    return out;
}

std::optional<std::string> XorScrambler::ApplyUtf8(std::string_view text, std::string_view key) {
    auto units = Utf8ToUtf16(text);
    auto keyUnits = Utf8ToUtf16(key);
    if (!units || !keyUnits) return std::nullopt;
    Apply(std::span<char16_t>(*units), *keyUnits);
    // XOR with a key unit below 0x80 keeps a surrogate a surrogate of the same half, so the
    // result of valid input stays encodable; other keys may break pairs, hence the check.
    return Utf16ToUtf8(*units);
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // The byte count is enough room, as no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        const Utf8Form* form = nullptr;
        for (const Utf8Form& f : kUtf8Forms) {
            if ((lead & f.mask) == f.tag) form = &f;
        }
        // No form matches a stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up.
        if (!form) return std::nullopt;
        const int extra = form->extra;
        char32_t cp = lead & form->payload;
        // Checked before the loop, so a sequence cut off at the end is refused without reading
        // past the text.
        if (end - p < extra) return std::nullopt;
        for (int i = 0; i < extra; ++i) {
            const unsigned char c = *p++;
            if ((c & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // C0 80 would decode to 0, below the two-byte minimum of 0x80, and is refused as overlong.
        if (cp < form->min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits 0x3D
            // give 0xD83D and lower bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed by a low one; the length test comes first so that
            // the next unit exists when it is read.
            if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) {
                return std::nullopt;
            }
            // The increment consumes the low half, so the loop does not meet it again as an
            // unpaired unit.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return std::nullopt;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool IsUnicodeWhiteSpace(char16_t u) {
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x1680 ||
           (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F ||
           u == 0x205F || u == 0x3000;
}

// The result is a view into the caller's text and lives no longer than it; text of white space
// alone gives an empty view.
std::u16string_view TrimWhiteSpace(std::u16string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsUnicodeWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsUnicodeWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace eng
