#pragma once
// The player's preference store as a static API: typed entries with defaults, kept in
// "prefs.db" in the player's data folder. Writes stay in memory until Flush (the game flushes
// at its save points and when it quits). Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/pref_store.h"

namespace eng {

class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) {
        return Store().GetFloat(key, def);
    }
    static std::string GetString(std::string_view key, std::string_view def = {}) {
        return Store().GetString(key, def);
    }
    /// The text under key, or null (absent or another type); valid until the entry changes.
    static const std::string* FindString(std::string_view key) { return Store().FindString(key); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }

    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }

    /// Writes every pending change in one transaction; false when it could not (logged).
    static bool Flush() { return Store().Flush(); }
    /// Same as Flush.
    static bool Save() { return Flush(); }

    /// The store in use, opened from the data folder on first use.
    static PrefStore& Store();
    /// Makes the store kept in file the one in use (tests, tools). The previous store is
    /// closed without flushing; flush it first to keep its pending changes.
    static void Open(std::filesystem::path file);
    /// The file name of the store inside the data folder.
    static constexpr const char* kFileName = "prefs.db";
};

}  // namespace eng
