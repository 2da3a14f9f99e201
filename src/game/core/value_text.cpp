/*
 * Turns numbers into text and back through two templates, Format and Parse; the public functions
 * choose the type and, for floats, the precision.
 */
#include "game/core/value_text.h"

#include "engine/platform/std_compat.h"

namespace ValueText {
namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = s.find_first_not_of(kSpace);
    // Text of nothing but spaces becomes empty, which Parse rejects.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    // The number parser takes no leading plus, so one is dropped here. "+-5" keeps its plus and
    // fails, rather than passing as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = eng::FromChars(text.data(), end, value);
    // Stopping before the end is a failure too: "12abc" gives nullopt, not 12.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

template <typename... Args>
std::string Format(Args... args) {
    char buf[64];
    const auto [ptr, ec] = eng::ToChars(buf, buf + sizeof buf, args...);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

}  // namespace

std::string FromInt(int64_t value) {
    return Format(value);
}
std::string FromFloat(float value) {
    // Seven digits can lose precision: 16777216 is written "1.677722e+07" and reads back as
    // 16777220.
    return Format(value, std::chars_format::general, 7);
}
std::string FromDouble(double value) {
    return Format(value);
}

std::optional<int32_t> ToInt(std::string_view text) {
    return Parse<int32_t>(text);
}
std::optional<int64_t> ToLong(std::string_view text) {
    return Parse<int64_t>(text);
}
std::optional<float> ToFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ToDouble(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace ValueText
