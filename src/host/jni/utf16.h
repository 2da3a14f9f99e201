#pragma once
// Text between the game's UTF-8 and Java's UTF-16. JNI's own UTF-8 functions speak "modified"
// UTF-8, which writes a character outside the Basic Multilingual Plane (an emoji) as two
// three-byte halves and NUL as two bytes, so the bridge converts through UTF-16 itself.
// Malformed input never fails: each broken sequence becomes U+FFFD, the replacement character.
#include <string>
#include <string_view>

namespace orbjni {

/// UTF-8 to UTF-16. An invalid byte, an overlong or truncated sequence, an encoded surrogate
/// or a code point past U+10FFFF becomes U+FFFD (one for each maximal invalid part).
std::u16string Utf8ToUtf16(std::string_view utf8);

/// UTF-16 to UTF-8. A surrogate without its other half becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace orbjni
