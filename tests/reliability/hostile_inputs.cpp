// The hostile inputs of the catalogue found after its first version, tried as an attacker or an
// unlucky user would: a template bomb, table values past what the game carries, text that is not
// UTF-8 in outputs, a full disk under the outputs, FIFOs in the data folder, a lock that cannot
// be made, a wrong key of the right form, a save of a newer version, a torn analytics line, and
// the volume and modes of the log and the files beside it.
#include <sys/stat.h>

#include <map>

#include "bad_input.h"
#include "engine/crypto/xor_scrambler.h"

namespace bad_input {
namespace {

std::string Scrambled(const std::string& plain) {
    return *eng::XorScrambler::ApplyUtf8(plain, *KeySettings::Current().tableKey);
}

// The shipped tuning row with some members replaced.
std::string TuningTable(const nlohmann::json& changes) {
    std::ifstream in(fs::path(ORB_SOURCE_DIR) / "resources/tables/GlobalCfg.json");
    nlohmann::json table = nlohmann::json::parse(in);
    table[0].update(changes);
    return Scrambled(table.dump());
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Count(const fs::path& file, const std::string& part) {
    const std::string text = ReadText(file);
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void MakeFifo(const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

bool IsFifo(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The encrypted entries (hashed names) of the save, and the copy of them taken at preparing.
std::map<std::string, std::string> EncryptedEntries(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    eng::PrefStore store(dir / "data/prefs.db");
    store.VisitTexts([&](std::string_view key, const std::string& value) {
        if (key.size() == 32) entries.emplace(key, value);
    });
    return entries;
}

void NoteEncryptedEntries(const fs::path& dir) {
    std::ofstream(dir / "encrypted.json") << nlohmann::json(EncryptedEntries(dir)).dump();
}

bool EncryptedEntriesAsNoted(const fs::path& dir) {
    std::ifstream in(dir / "encrypted.json");
    const auto noted = nlohmann::json::parse(in).get<std::map<std::string, std::string>>();
    return !noted.empty() && EncryptedEntries(dir) == noted;
}

bool HasKeyCheck(const fs::path& dir) {
    eng::PrefStore store(dir / "data/prefs.db");
    return store.HasKey(PlayerPrefsMgr::StoredKey(PlayerPrefsMgr::KeyCheckName()));
}

void SaveWithoutKeyCheck(const fs::path& dir) {
    SaveWithEncryptedEntry(dir);
    eng::PrefStore store(dir / "data/prefs.db");
    store.DeleteKey(PlayerPrefsMgr::StoredKey(PlayerPrefsMgr::KeyCheckName()));
    ASSERT_TRUE(store.Flush());
}

bool EveryLineIsJson(const fs::path& file, size_t atLeast) {
    std::ifstream in(file);
    size_t lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        if (nlohmann::json::parse(line, nullptr, false).is_discarded()) return false;
    }
    return lines >= atLeast && ReadText(file).back() == '\n';
}

mode_t Mode(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

const std::string kWrongKey = "ORB_CIPHER_KEY=" + std::string(32, 'k');
const std::string kMinute = "--headless --frames 3700 --data-dir {dir}/data";

}  // namespace

std::vector<BadInput> HostileInputs() {
    const std::string bomb = R"({"name":"b","children":[{"template":"Templates/bomb"},)"
                             R"({"template":"Templates/bomb"}]})";
    std::string repeated = R"({"objects":[)";
    for (int i = 0; i < 500; ++i)
        repeated += std::string(i ? "," : "") + R"({"name":"x","components":[{"type":"Nope"}]})";
    repeated += "]}";
    return {
        // A template made of itself twice: a total per build, one line, the scene loads.
        {"template bomb",
         [bomb](const fs::path& d) {
             ReplaceResource(d, "Templates/bomb.json", bomb);
             ReplaceResource(d, "scenes/bombed.json",
                             R"({"objects":[{"name":"Bomb","template":"Templates/bomb"}]})");
         },
         kRun + kRes + " --scene bombed", "", 0,
         "more than 20000 objects in one scene or template; the rest are left out",
         [](const fs::path& d) { return fs::file_size(d / "data/orbstrike.log") < 100000; }},
        // Tables' values: clamped or the shipped value, each with a line; coins never wrap.
        {"tuning past what the game can carry",
         [](const fs::path& d) {
             Save(d);
             ReplaceResource(d, "Data/GlobalCfg",
                             TuningTable({{"initialCoins", "2000000000"},
                                          {"percentageAddCoinsLevels", 2147483647},
                                          {"percentageAddMaxCoinsLevels", 2147483647}}));
         },
         kArena + kRes, "", 0, "GlobalCfg.initialCoins \"2000000000\" is above 1000000",
         ProgressKept},
        {"zero and negative tuning",
         [](const fs::path& d) {
             Save(d);
             ReplaceResource(d, "Data/GlobalCfg",
                             TuningTable({{"initialAttackSpeed", 0},
                                          {"maxAttackSpeed", 0},
                                          {"initialUpgradeCoins", -50}}));
         },
         kArena + kRes, "", 0, "GlobalCfg.initialAttackSpeed 0 is below 1; the shipped 3 is used",
         ProgressKept},
        // Text that is not UTF-8 in the outputs.
        {"scene name that is not UTF-8",
         [](const fs::path& d) { ReplaceResource(d, "scenes/\xe9.json", R"({"objects":[]})"); },
         kMinute + kRes + " --scene '\xe9' --report {dir}/report.json --timeline {dir}/t.jsonl", "",
         0, "",
         [](const fs::path& d) {
             std::ifstream in(d / "report.json");
             const auto report = nlohmann::json::parse(in, nullptr, false);
             return !report.is_discarded() && report["scene"] == "\xef\xbf\xbd" &&
                    EveryLineIsJson(d / "t.jsonl", 1);
         }},
        // Outputs on a full disk: a line and a failed run.
        {"report on a full disk", nullptr, kRun + " --report /dev/full", "", 1,
         "could not write the report /dev/full", nullptr},
        {"screenshot on a full disk", nullptr, kRun + " --screenshot /dev/full --at-frame 10", "",
         1, "no screenshot written to /dev/full", nullptr},
        {"timeline on a full disk", nullptr, kMinute + " --timeline /dev/full", "", 1,
         "could not write the timeline /dev/full", nullptr},
        // FIFOs in the data folder: refused as no regular file, left as they are, no hang.
        {"FIFO in place of the save", [](const fs::path& d) { MakeFifo(d / "data/prefs.db"); },
         kRun, "", 0, "prefs.db is a FIFO, not a regular file",
         [](const fs::path& d) { return IsFifo(d / "data/prefs.db"); }},
        {"FIFO in place of the analytics",
         [](const fs::path& d) { MakeFifo(d / "data/analytics.jsonl"); }, kPlay, "", 0,
         "analytics.jsonl is a FIFO, not a regular file",
         [](const fs::path& d) { return IsFifo(d / "data/analytics.jsonl"); }},
        {"FIFO in place of the log", [](const fs::path& d) { MakeFifo(d / "data/orbstrike.log"); },
         kRun, "", 0, "orbstrike.log is a FIFO, not a regular file",
         [](const fs::path& d) { return IsFifo(d / "data/orbstrike.log"); }},
        // A lock that cannot be made is refused as a second copy is, with the log open.
        {"lock that cannot be made",
         [](const fs::path& d) {
             Save(d);
             fs::remove(d / "data/lock");
             fs::create_directories(d / "data/lock");
         },
         kRun, "", 1, "cannot lock the data folder",
         [](const fs::path& d) {
             return SaveKept(d) && Count(d / "data/orbstrike.log", "cannot lock") == 1;
         }},
        // A wrong key of the right form: nothing read with it, nothing written.
        {"wrong cipher key of the right form",
         [](const fs::path& d) {
             SaveWithEncryptedEntry(d);
             NoteEncryptedEntries(d);
         },
         kArena, kWrongKey, 0, "the cipher key is not the one the save was written with",
         [](const fs::path& d) { return ProgressKept(d) && EncryptedEntriesAsNoted(d); }},
        {"save from before the key check", SaveWithoutKeyCheck, kRun, "", 0, "",
         [](const fs::path& d) { return HasKeyCheck(d) && EncryptedEntryKept(d) && SaveKept(d); }},
        {"wrong key on a save from before the key check",
         [](const fs::path& d) {
             SaveWithoutKeyCheck(d);
             NoteEncryptedEntries(d);
         },
         kArena, kWrongKey, 0, "the cipher key is not the one the save was written with",
         [](const fs::path& d) {
             return !HasKeyCheck(d) && EncryptedEntriesAsNoted(d) && ProgressKept(d);
         }},
        // A newer version's column: the known columns are read, the other kept.
        {"save with a column of a newer version",
         [](const fs::path& d) {
             Save(d);
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open((d / "data/prefs.db").c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE prefs ADD COLUMN updated INTEGER", nullptr,
                                    nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         },
         kPlay, "", 0, "",
         [](const fs::path& d) {
             sqlite3* db = nullptr;
             sqlite3_open((d / "data/prefs.db").c_str(), &db);
             const bool column = sqlite3_exec(db, "SELECT updated FROM prefs", nullptr, nullptr,
                                              nullptr) == SQLITE_OK;
             sqlite3_close(db);
             return column && !SetAside(d) && SaveKept(d);
         }},
        // A torn analytics line is cut back: every line stays one JSON object.
        {"torn analytics line",
         [](const fs::path& d) {
             Write(d / "data/analytics.jsonl",
                   "{\"t\":1,\"operationCode\":\"bs_home_click\"}\n{\"t\":2,\"operationCode\":");
         },
         kPlay, "", 0, "ended in a torn line",
         [](const fs::path& d) { return EveryLineIsJson(d / "data/analytics.jsonl", 2); }},
        // The log: repeats counted, a full disk one line, old wide modes narrowed.
        {"a line repeated 500 times",
         [repeated](const fs::path& d) { ReplaceResource(d, "scenes/repeated.json", repeated); },
         kRun + kRes + " --scene repeated", "", 0, "(repeated 499 times)",
         [](const fs::path& d) {
             return Count(d / "data/orbstrike.log", "unknown component type") == 1 &&
                    Count(d / "stderr.txt", "unknown component type") == 1;
         }},
        {"log file on a full disk", nullptr, kPlay + " --debug",
         GameProcessTest::Fault("enospc") + " ORB_FAULT_MATCH=orbstrike.log", 0,
         "orbstrike.log cannot be written (No space left on device)",
         [](const fs::path& d) { return Count(d / "stderr.txt", "cannot be written") == 1; }},
        {"analytics on a full disk", nullptr, kPlay,
         GameProcessTest::Fault("enospc") + " ORB_FAULT_MATCH=analytics.jsonl", 0,
         "analytics line could not be written",
         [](const fs::path& d) {
             return Count(d / "stderr.txt", "analytics line could not be written") == 1;
         }},
        {"files of an older version readable by others",
         [](const fs::path& d) {
             Save(d);
             Write(d / "data/prefs.db.damaged-20240101-000000", "old");
             for (const char* name :
                  {"prefs.db", "orbstrike.log", "lock", "prefs.db.damaged-20240101-000000"})
                 fs::permissions(d / "data" / name, fs::perms(0644));
         },
         kRun, "", 0, "",
         [](const fs::path& d) {
             for (const char* name :
                  {"prefs.db", "orbstrike.log", "lock", "prefs.db.damaged-20240101-000000"})
                 if (Mode(d / "data" / name) != 0600) return false;
             return SaveKept(d);
         }},
    };
}

}  // namespace bad_input
