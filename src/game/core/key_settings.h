#pragma once
// The keys of the stored formats: the encrypted store's AES key and IV, and the XOR key of the
// config tables. They are settings, not code: read from Data/keys.json in the resources, each
// one replaced by its environment variable when that is set (ORB_CIPHER_KEY, ORB_CIPHER_IV,
// ORB_TABLE_KEY). A key that is missing or malformed is absent: the reason is logged, never the
// value, and its users fall back to a mode that cannot damage a save.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/core/prefs_cipher_settings.h"

struct KeySettings {
    /// Where the settings live in the resources.
    static constexpr const char* kResourcePath = "Data/keys.json";
    static constexpr const char* kCipherKeyVariable = "ORB_CIPHER_KEY";
    static constexpr const char* kCipherIvVariable = "ORB_CIPHER_IV";
    static constexpr const char* kTableKeyVariable = "ORB_TABLE_KEY";

    /// The store's cipher; absent unless both its key and IV are present and well formed.
    std::optional<PrefsCipherSettings> cipher;
    /// The tables' key; absent unless it is 8 letters from a to z.
    std::optional<std::string> tableKey;

    /// The value of an environment variable, or null when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    /// Reads file, then lets env replace each value; every problem is logged.
    static KeySettings Read(const std::filesystem::path& file, const Environment& env);
    /// The settings of this process: read at the first use from the resources and the
    /// environment (again after a reset of the process state).
    static const KeySettings& Current();
};
