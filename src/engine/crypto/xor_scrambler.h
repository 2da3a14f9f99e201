#pragma once
// A repeating-key XOR over text, as 16-bit (UTF-16) code units: unit i is XORed with key unit
// i mod key length, so the same call scrambles and descrambles. It hides text from a casual
// look; it is not encryption. The UTF-8 helpers beside it convert strictly (no replacement
// characters), since a scrambled file that does not decode is a broken file.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class XorScrambler {
  public:
    /// XORs every unit of text with the key, repeating the key from its first unit. An empty
    /// key leaves the text unchanged.
    static void Apply(std::span<char16_t> text, std::u16string_view key);
    /// The XOR of text with the key, as a new text.
    static std::u16string Apply(std::u16string_view text, std::u16string_view key);
    /// The XOR of UTF-8 text, taken over its UTF-16 units, re-encoded as UTF-8; nullopt when
    /// text or key is not valid UTF-8.
    static std::optional<std::string> ApplyUtf8(std::string_view text, std::string_view key);
};

/// UTF-8 bytes as UTF-16 units; nullopt for malformed, overlong or surrogate sequences.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
/// UTF-16 units as UTF-8 bytes; nullopt for an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16);
/// Unicode white space (the separators, tab to carriage return, next line, no-break space).
bool IsUnicodeWhiteSpace(char16_t unit);
/// The text without leading and trailing Unicode white space.
std::u16string_view TrimWhiteSpace(std::u16string_view text);

}  // namespace eng
