/*
 * Writes a float with seven significant digits, so 0.35f reads 0.35, and words for NaN and
 * infinities.
 */
#include "game/core/number_text.h"

#include <cmath>
#include <cstdio>

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}
