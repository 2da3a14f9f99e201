#pragma once
// A preference store: typed entries (integer, float, text) read from memory. Changes stay in
// memory until Flush, which writes all of them to the file in one transaction, so a crash
// loses at most what was changed since the last flush. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/prefs/pref_file.h"

namespace eng {

class PrefStore {
  public:
    /// A store kept in file, loaded now (see PrefFile::Open for a damaged file). When the file
    /// cannot be written (a full disk), the store plays on in memory and every flush tries to
    /// open it again.
    explicit PrefStore(std::filesystem::path file);
    /// A store that lives in memory only; Flush keeps nothing.
    PrefStore();
    /// Closes the file. Unflushed changes are dropped: call Flush first to keep them.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// The integer under key; def when the key is absent or holds another type (logged once
    /// for the key).
    int GetInt(std::string_view key, int def = 0) const;
    /// The float under key; def when the key is absent or holds another type (logged once).
    float GetFloat(std::string_view key, float def = 0.0f) const;
    /// The text under key; def when the key is absent or holds another type (logged once).
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    /// The text under key, or null when the key is absent or holds another type. The pointer
    /// lives until the entry changes.
    const std::string* FindString(std::string_view key) const;
    /// Whether the store holds key, of any type.
    bool HasKey(std::string_view key) const;
    /// Calls visit with every text entry, in no particular order.
    void VisitTexts(
        const std::function<void(std::string_view key, const std::string& value)>& visit) const;

    void SetInt(std::string_view key, int value) { Set(key, PrefValue(int32_t{value})); }
    void SetFloat(std::string_view key, float value) { Set(key, PrefValue(value)); }
    void SetString(std::string_view key, std::string_view value) {
        Set(key, PrefValue(std::string(value)));
    }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every pending change in one transaction. True when nothing is left pending;
    /// on failure the changes stay pending for the next flush and the failure is logged.
    bool Flush();
    /// Whether there are changes that a flush would write.
    bool HasPendingChanges() const { return clearAll_ || dirtyCount_ > 0; }
    /// The file behind the store; empty for a store in memory.
    const std::filesystem::path& File() const { return path_; }

  private:
    const PrefValue* Find(std::string_view key) const;
    // The value under key if it is a T; one of another type is logged, once for the key.
    template <class T>
    const T* FindTyped(std::string_view key, const char* type) const;
    void Set(std::string_view key, PrefValue value);
    void MarkDirty(std::string_view key);
    bool SaveFailed(const std::string& error);  // logs the first of a run of failures

    std::filesystem::path path_;
    std::unique_ptr<PrefFile> file_;
    PrefMap entries_;
    // The keys changed since the last flush (the first dirtyCount_), and the list handed to the
    // file: both keep their room, the keys' texts too, from one save to the next (a coin picked
    // up saves).
    std::vector<std::string> dirty_;
    size_t dirtyCount_ = 0;
    std::vector<PrefFile::Change> changes_;
    mutable std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> mistyped_;
    bool clearAll_ = false;
    bool retry_ = false;    // the file could not be opened for writing: try again at a flush
    bool failing_ = false;  // the last flush failed: log again only once it recovers
};

}  // namespace eng
