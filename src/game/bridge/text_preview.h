#pragma once
// Shortens text for log lines and the console without cutting a UTF-8 character in two.
#include <string>
#include <string_view>

/// text itself when it has at most max bytes; else its first max bytes (back to a character
/// boundary) followed by "…(N bytes)".
inline std::string PreviewText(std::string_view text, size_t max = 512) {
    if (text.size() <= max) return std::string(text);
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "…(" + std::to_string(text.size()) + " bytes)";
}
