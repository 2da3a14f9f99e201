#pragma once
// The texts saved values are written in, locale-independent: integers in plain decimal,
// single-precision numbers in general form with at most 7 significant digits ("0.1", "1.5",
// "1.714567e+09"), doubles in their shortest text that reads back the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ValueText {

std::string FromInt(int64_t value);
std::string FromFloat(float value);
std::string FromDouble(double value);

// Parses accept surrounding spaces and a leading sign; anything else, or a value out of
// range, gives nullopt.
std::optional<int32_t> ToInt(std::string_view text);
std::optional<int64_t> ToLong(std::string_view text);
std::optional<float> ToFloat(std::string_view text);
std::optional<double> ToDouble(std::string_view text);

}  // namespace ValueText
