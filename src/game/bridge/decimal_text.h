#pragma once
// Reading the decimal integers of the host's messages ("103", " -2 ", "+1"): optional spaces
// around, an optional sign, digits only, within 32 bits.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

inline std::optional<int32_t> ParseDecimalInt(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
