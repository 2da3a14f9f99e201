/*
 * Answers typed reads from a map in memory and notes which keys were written, so that a flush can
 * hand the file their current values. Setters and deletes change the map first and then mark the
 * key. A flush looks each marked key up again, so several writes of one key become one change and
 * a key without an entry becomes a delete. It drops the marks only after its commit succeeds.
 */
#include "engine/prefs/pref_store.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace eng {

PrefStore::PrefStore(std::filesystem::path file) : path_(std::move(file)) {
    bool entriesKnown = false;
    file_ = PrefFile::Open(path_, entries_, entriesKnown);
    // When the entries are not known, retry_ stays false and Flush returns false without opening
    // the file again.
    retry_ = !file_ && entriesKnown;
}

PrefStore::PrefStore() = default;
PrefStore::~PrefStore() = default;

const PrefValue* PrefStore::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

template <class T>
const T* PrefStore::FindTyped(std::string_view key, const char* type) const {
    const PrefValue* v = Find(key);
    if (!v) return nullptr;
    const T* typed = std::get_if<T>(v);
    if (!typed && !mistyped_.contains(key)) {
        mistyped_.emplace(key);
        Log::Warning("preference \"" + std::string(key) + "\" is not " + type +
                     "; its default is used");
    }
    return typed;
}

int PrefStore::GetInt(std::string_view key, int def) const {
    const auto* i = FindTyped<int32_t>(key, "an integer");
    return i ? *i : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const auto* f = FindTyped<float>(key, "a number");
    return f ? *f : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    const auto* s = FindTyped<std::string>(key, "a text");
    return s ? *s : std::string(def);
}

// Skips FindTyped, so an entry of another type gives null without a warning.
const std::string* PrefStore::FindString(std::string_view key) const {
    const PrefValue* v = Find(key);
    return v ? std::get_if<std::string>(v) : nullptr;
}

bool PrefStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PrefStore::VisitTexts(
    const std::function<void(std::string_view key, const std::string& value)>& visit) const {
    for (const auto& [key, value] : entries_) {
        if (const auto* text = std::get_if<std::string>(&value)) visit(key, *text);
    }
}

void PrefStore::Set(std::string_view key, PrefValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    MarkDirty(key);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    MarkDirty(key);
}

void PrefStore::DeleteAll() {
    entries_.clear();
    // Keys marked so far need no delete of their own, as clearAll_ empties the file first; keys
    // set after this are marked anew and written after that.
    dirtyCount_ = 0;
    clearAll_ = true;
}

void PrefStore::MarkDirty(std::string_view key) {
    const auto end = dirty_.begin() + static_cast<std::ptrdiff_t>(dirtyCount_);
    if (std::find(dirty_.begin(), end, key) != end) return;
    // Texts past dirtyCount_ are left over from earlier rounds and are reused: with three texts
    // and a count of 1, a new key overwrites dirty_[1] and the count becomes 2.
    if (dirtyCount_ < dirty_.size()) {
        dirty_[dirtyCount_].assign(key);
    } else {
        dirty_.emplace_back(key);
    }
    ++dirtyCount_;
}

bool PrefStore::Flush() {
    if (!HasPendingChanges()) return true;
    std::string error;
    if (!file_ && retry_) {
        file_ = PrefFile::Reopen(path_, error);
        if (!file_) return SaveFailed(error);
        retry_ = false;
    }
    if (!file_) return false;  // in memory only; the reason was logged when opening

    changes_.clear();
    // Each change points into dirty_ and entries_, so neither may be altered before Commit
    // returns.
    for (size_t i = 0; i < dirtyCount_; ++i) changes_.push_back({dirty_[i], Find(dirty_[i])});

    if (!file_->Commit(clearAll_, changes_, error)) return SaveFailed(error);
    if (failing_) Log::Info("preferences saved to " + path_.string() + " again");
    failing_ = false;
    dirtyCount_ = 0;
    clearAll_ = false;
    return true;
}

bool PrefStore::SaveFailed(const std::string& error) {
    if (!failing_) {
        Log::Error("cannot save preferences to " + path_.string() + ": " + error +
                   "; keeping the changes for the next save");
    }
    failing_ = true;
    return false;
}

}  // namespace eng
