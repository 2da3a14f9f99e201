#pragma once
// The range a tuning number of a table may take: what the game can carry (coins, prices and
// lives stay within 32 bits after every multiplication the game makes with them) and what keeps
// it playable (no zero attack speed, no negative price). A value above the range is clamped; one
// below it (zero or negative where that means nothing) falls back to the shipped value. Either
// is one line naming the table and the field.
#include <cstdint>
#include <string>
#include <string_view>

struct TuningRange {
    double min;
    double max;
    double shipped;  // the value the game ships with, used below the range

    /// The value to use for value, logged when it is not value itself.
    int32_t Check(std::string_view field, int32_t value) const;
    /// The same for a decimal read from text; text that is no number is also below the range.
    /// Returns the text to keep (the original when it was in range).
    std::string CheckText(std::string_view field, const std::string& text, double value,
                          bool parsed) const;

    std::string_view table;
};
