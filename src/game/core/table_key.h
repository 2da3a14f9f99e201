#pragma once
// The form of the config tables' XOR key: 8 lowercase ASCII letters, the same for every table.
// The key itself is a setting (game/core/key_settings.h): ConfigMgr reads with it and the build
// tool orb_scramble scrambles the tables with it, from the same file.
#include <string_view>

/// Whether key has the form of a table key: exactly 8 letters from a to z.
constexpr bool IsValidTableKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (char c : key) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}
