/*
 * Holds tuning numbers from the tables to their range, for integers and for decimals kept as text,
 * and logs one error for each value it replaces.
 */
#include "game/config/tuning_range.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/core/number_text.h"

namespace {

std::string Number(double v) {
    // Whole numbers print without a fraction, so 3.0 gives "3"; the bound of 1e15 keeps the cast
    // within int64_t.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    return FloatText(static_cast<float>(v));
}

}  // namespace

int32_t TuningRange::Check(std::string_view field, int32_t value) const {
    const std::string name = std::string(table) + "." + std::string(field);
    if (value > max) {
        eng::Log::Error(name + " " + std::to_string(value) + " is above " + Number(max) +
                        ", the most the game can carry; " + Number(max) + " is used");
        return static_cast<int32_t>(max);
    }
    if (value < min) {
        eng::Log::Error(name + " " + std::to_string(value) + " is below " + Number(min) +
                        "; the shipped " + Number(shipped) + " is used");
        // With min 1, max 100 and shipped 10, a value of 250 becomes 100 but 0 becomes 10, not 1.
        return static_cast<int32_t>(shipped);
    }
    return value;
}

std::string TuningRange::CheckText(std::string_view field, const std::string& text, double value,
                                   bool parsed) const {
    const std::string name = std::string(table) + "." + std::string(field);
    // An accepted text is returned as written, so its decimals do not pass through Number's float;
    // NaN fails here and ends at the shipped value.
    if (parsed && std::isfinite(value) && value >= min && value <= max) return text;
    if (parsed && value > max) {
        eng::Log::Error(name + " \"" + text + "\" is above " + Number(max) +
                        ", the most the game can carry; " + Number(max) + " is used");
        return Number(max);
    }
    eng::Log::Error(name + " \"" + text + "\" is " +
                    (parsed ? "below " + Number(min) : "no number") + "; the shipped " +
                    Number(shipped) + " is used");
    return Number(shipped);
}
