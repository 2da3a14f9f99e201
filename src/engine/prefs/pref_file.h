#pragma once
// The SQLite file behind a preference store: loads every entry at open and writes a batch of
// changes in one transaction. A corrupt file is moved aside and replaced by an empty one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// One preference value: integer, float or text.
using PrefValue = std::variant<int32_t, float, std::string>;

/// Hash that lets string maps be searched with a string_view.
struct PrefKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

class PrefFile {
  public:
    /// One change of a flush: value null deletes the key.
    struct Change {
        std::string_view key;
        const PrefValue* value;
    };

    /// Opens the database at path (created with mode 0600 when missing) and loads its entries
    /// into entries. A file SQLite reports as no database or corrupt is renamed with a
    /// timestamp, logged, and an empty database takes its place. Any other failure (a full
    /// disk, no permission) leaves the file alone and gives null (logged); entriesKnown then
    /// says whether entries hold what the file holds (read read-only, or there was no file),
    /// so that writing changes later cannot overwrite a save that was never read.
    static std::unique_ptr<PrefFile> Open(const std::filesystem::path& path, PrefMap& entries,
                                          bool& entriesKnown);
    /// Opens the database at path again for writing after Open gave null; never moves it aside.
    static std::unique_ptr<PrefFile> Reopen(const std::filesystem::path& path, std::string& error);

    ~PrefFile();
    PrefFile(const PrefFile&) = delete;
    PrefFile& operator=(const PrefFile&) = delete;

    /// Writes the changes in one transaction, after deleting everything when clearAll is set.
    /// On failure nothing is written and error says why.
    bool Commit(bool clearAll, std::span<const Change> changes, std::string& error);

  private:
    struct Statements;
    enum class OpenResult { Ok, Damaged, Failed };

    explicit PrefFile(sqlite3* db);
    static OpenResult TryOpen(const std::filesystem::path& path, PrefMap& entries,
                              std::unique_ptr<PrefFile>& file, std::string& error);
    bool Prepare(std::string& error);

    sqlite3* db_;
    std::unique_ptr<Statements> stmts_;
};

}  // namespace eng
