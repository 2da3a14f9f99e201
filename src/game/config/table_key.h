#pragma once
// The XOR key of the config tables: 8 lowercase ASCII letters, the same for every table. This is
// the one place its default lives: ConfigMgr starts with it (ConfigMgr::SetTableKey overrides
// it) and the build tool orb_scramble scrambles the tables with it (its --key overrides it).
// Both sides must use the same key.
#include <string_view>

inline constexpr std::string_view kDefaultTableKey = "qmvtzbek";

/// Whether key has the form of a table key: exactly 8 letters from a to z.
constexpr bool IsValidTableKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (char c : key) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}
