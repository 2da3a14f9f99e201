#include "engine/prefs/pref_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, Finalize>;

// Result codes that mean SQLite itself finds the file is no database or a corrupt one. Anything
// else (busy, out of memory, a full disk, an I/O or permission error) leaves the file alone: the
// save in it may be perfectly good once the disk has room again.
bool IsDamage(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

// Runs a statement to its end and makes it reusable; returns SQLITE_OK or the failure.
int Run(sqlite3_stmt* stmt, std::string* error = nullptr) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE && error) *error = Describe(sqlite3_db_handle(stmt), rc);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PrepareOne(sqlite3* db, const char* sql, Stmt& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

// Creates the file with owner-only access unless it is already there.
void CreateOwnerOnly(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

fs::path AsideName(const fs::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 1;; ++n) {
        fs::path candidate = path;
        std::string suffix = ".damaged-";
        suffix += stamp;
        if (n > 1) suffix.append("-").append(std::to_string(n));
        candidate += suffix;
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

// Renames the file and its journals out of the way; false when the file could not be moved.
bool MoveAside(const fs::path& path, fs::path& aside) {
    aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::path from = path, to = aside;
        from += suffix;
        to += suffix;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    fs::path shm = path;
    shm += "-shm";
    fs::remove(shm, ec);
    return true;
}

// The table must hold ours: a text primary key "key" and a column "value". Columns a later
// version added are kept as they are (what it writes fills them again).
bool SchemaMatches(sqlite3* db) {
    Stmt info;
    if (PrepareOne(db, "PRAGMA table_info(prefs)", info) != SQLITE_OK) return false;
    bool key = false, value = false;
    int columns = 0;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        ++columns;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        const std::string_view n = name ? name : "";
        if (n == "key" && sqlite3_column_int(info.get(), 5) == 1) key = true;
        if (n == "value") value = true;
    }
    return columns >= 2 && key && value;
}

// Reads every entry of table prefs into loaded; SQLITE_OK or the failure.
int LoadEntries(sqlite3* db, PrefMap& loaded, int& skipped) {
    Stmt select;
    int rc = PrepareOne(db, "SELECT key, value FROM prefs", select);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 1);
                if (v < std::numeric_limits<int32_t>::min() ||
                    v > std::numeric_limits<int32_t>::max()) {
                    ++skipped;
                } else {
                    loaded.insert_or_assign(std::move(key), static_cast<int32_t>(v));
                }
                break;
            }
            case SQLITE_FLOAT:
                loaded.insert_or_assign(std::move(key),
                                        static_cast<float>(sqlite3_column_double(s, 1)));
                break;
            case SQLITE_TEXT: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                loaded.insert_or_assign(
                    std::move(key),
                    std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 1))));
                break;
            }
            default:  // blobs and nulls are never written by us
                ++skipped;
        }
        rc = SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The file's name as an SQLite URI that reads it as it lies on disk, without the files beside it.
std::string ImmutableUri(const fs::path& path) {
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Reads the entries of a file that cannot be opened for writing (a full disk, a read-only
// file). Exclusive locking keeps SQLite from needing the shared-memory file, which a full disk
// may not let it extend; when that fails too and no write-ahead log holds newer commits, the
// file alone is read. True when every entry was read.
bool ReadOnlyLoad(const fs::path& path, PrefMap& entries) {
    fs::path wal = path;
    wal += "-wal";
    std::error_code ec;
    const bool walEmpty = !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt == 2 && !walEmpty) break;
        sqlite3* db = nullptr;
        int rc = attempt < 2 ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
                             : sqlite3_open_v2(ImmutableUri(path).c_str(), &db,
                                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK && attempt == 1) {
            rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        }
        PrefMap loaded;
        int skipped = 0;
        if (rc == SQLITE_OK) rc = LoadEntries(db, loaded, skipped);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) {
            entries = std::move(loaded);
            return true;
        }
    }
    return false;
}

}  // namespace

struct PrefFile::Statements {
    Stmt begin, commit, rollback, upsert, erase, clear;
};

PrefFile::PrefFile(sqlite3* db) : db_(db) {}

PrefFile::~PrefFile() {
    stmts_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<PrefFile> PrefFile::Open(const fs::path& path, PrefMap& entries,
                                         bool& entriesKnown) {
    std::unique_ptr<PrefFile> file;
    std::string error;
    std::error_code ec;
    // A FIFO would block SQLite's first read for ever; a folder cannot be a save. Either is
    // left as it is, and the run plays from empty preferences it never writes.
    if (const std::string other = NotRegularFile(path); !other.empty()) {
        Log::Error("cannot read preference file " + path.string() + ": " + other +
                   "; it is left as it is and the progress of this run will not be saved");
        entriesKnown = false;
        return nullptr;
    }
    const bool existed = fs::exists(path, ec);
    OpenResult result = TryOpen(path, entries, file, error);
    if (result == OpenResult::Damaged) {
        fs::path aside;
        if (!MoveAside(path, aside)) {
            Log::Error("preference file " + path.string() + " is damaged (" + error +
                       ") and could not be moved aside; starting with empty preferences that "
                       "will not be saved");
            entriesKnown = false;
            return nullptr;
        }
        Log::Error("preference file " + path.string() + " is damaged (" + error +
                   "); moved it to " + aside.string() + " and started with empty preferences");
        result = TryOpen(path, entries, file, error);
    }
    if (result == OpenResult::Ok) {
        entriesKnown = true;
        return file;
    }
    // Not damage: a full disk, a file we may not open, an I/O error. The file stays as it is.
    entriesKnown = !existed || ReadOnlyLoad(path, entries);
    if (entriesKnown) {
        Log::Error("cannot write preference file " + path.string() + ": " + error +
                   "; playing on with the values in memory, the next save tries again");
    } else {
        Log::Error("cannot read preference file " + path.string() + ": " + error +
                   "; it is left as it is and the progress of this run will not be saved");
    }
    return nullptr;
}

std::unique_ptr<PrefFile> PrefFile::Reopen(const fs::path& path, std::string& error) {
    std::unique_ptr<PrefFile> file;
    PrefMap ignored;  // the caller's values already hold the file's and are newer
    return TryOpen(path, ignored, file, error) == OpenResult::Ok ? std::move(file) : nullptr;
}

PrefFile::OpenResult PrefFile::TryOpen(const fs::path& path, PrefMap& entries,
                                       std::unique_ptr<PrefFile>& file, std::string& error) {
    file.reset();
    if (std::string other = NotRegularFile(path); !other.empty()) {
        error = std::move(other);
        return OpenResult::Failed;
    }
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (!existed) CreateOwnerOnly(path);

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefFile> opened(new PrefFile(db));  // closes db on every way out
    if (rc != SQLITE_OK) {
        error = Describe(db, rc);
        return existed && IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 250);

    auto step = [&](const char* sql) -> OpenResult {
        Stmt stmt;
        rc = PrepareOne(db, sql, stmt);
        if (rc == SQLITE_OK) rc = Run(stmt.get(), &error);
        if (rc == SQLITE_OK) return OpenResult::Ok;
        if (error.empty()) error = Describe(db, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };

    // Write-ahead log: a commit is one append, readers never see half of it, and a process
    // killed at any point leaves the last committed state. Commits do not wait for the disk
    // (the game saves at every coin pickup); a power cut may lose the last few, never the file.
    // A file made just now holds nothing yet: setting it up waits for the disk nowhere (six
    // waits of a few ms each on a first start). A power cut in the middle leaves a file that
    // is either set up again or moved aside as damaged, with nothing in it lost.
    const char* const setUp[2][2] = {{"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"},
                                     {"PRAGMA synchronous=OFF", "PRAGMA journal_mode=WAL"}};
    for (const char* sql : setUp[existed ? 0 : 1]) {
        if (auto r = step(sql); r != OpenResult::Ok) return r;
    }

    Stmt check;
    rc = PrepareOne(db, "PRAGMA quick_check", check);
    if (rc == SQLITE_OK && (rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            error = std::string("integrity check failed: ") + (verdict ? verdict : "?");
            return OpenResult::Damaged;
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        error = Describe(db, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    check.reset();

    if (auto r = step("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) "
                      "WITHOUT ROWID");
        r != OpenResult::Ok) {
        return r;
    }
    if (!existed) {
        if (auto r = step("PRAGMA synchronous=NORMAL"); r != OpenResult::Ok) return r;
    }
    if (!SchemaMatches(db)) {
        error = "table prefs has an unknown layout";
        return OpenResult::Damaged;
    }

    PrefMap loaded;
    int skipped = 0;
    rc = LoadEntries(db, loaded, skipped);
    if (rc != SQLITE_OK) {
        error = Describe(db, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }

    if (!opened->Prepare(error)) return OpenResult::Failed;
    if (skipped > 0) {
        Log::Warning("preference file " + path.string() + ": skipped " + std::to_string(skipped) +
                     " entries of an unknown type");
    }
    entries = std::move(loaded);
    file = std::move(opened);
    return OpenResult::Ok;
}

bool PrefFile::Prepare(std::string& error) {
    auto s = std::make_unique<Statements>();
    const std::pair<Stmt*, const char*> all[] = {
        {&s->begin, "BEGIN IMMEDIATE"},
        {&s->commit, "COMMIT"},
        {&s->rollback, "ROLLBACK"},
        {&s->upsert,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&s->erase, "DELETE FROM prefs WHERE key = ?1"},
        {&s->clear, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : all) {
        if (const int rc = PrepareOne(db_, sql, *stmt); rc != SQLITE_OK) {
            error = Describe(db_, rc);
            return false;
        }
    }
    stmts_ = std::move(s);
    return true;
}

bool PrefFile::Commit(bool clearAll, std::span<const Change> changes, std::string& error) {
    Statements& s = *stmts_;
    if (Run(s.begin.get(), &error) != SQLITE_OK) return false;

    auto write = [&](const Change& c) {
        sqlite3_stmt* stmt = c.value ? s.upsert.get() : s.erase.get();
        sqlite3_bind_text(stmt, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (c.value) {
            if (const auto* i = std::get_if<int32_t>(c.value)) {
                sqlite3_bind_int(stmt, 2, *i);
            } else if (const auto* f = std::get_if<float>(c.value)) {
                sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
            } else {
                const auto& t = std::get<std::string>(*c.value);
                sqlite3_bind_text(stmt, 2, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            }
        }
        return Run(stmt, &error) == SQLITE_OK;
    };

    bool ok = !clearAll || Run(s.clear.get(), &error) == SQLITE_OK;
    for (size_t i = 0; ok && i < changes.size(); ++i) ok = write(changes[i]);
    if (ok && Run(s.commit.get(), &error) == SQLITE_OK) return true;
    if (!sqlite3_get_autocommit(db_)) Run(s.rollback.get());
    return false;
}

}  // namespace eng
