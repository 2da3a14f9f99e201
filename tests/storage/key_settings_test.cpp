// The key settings: the file beside the tables, the environment over it, every malformed value
// refused with a line that never shows a value; and the encrypted store without a usable key,
// which must leave every stored entry as it was.
#include "game/core/key_settings.h"

#include <map>
#include <optional>

#include "engine/prefs/player_prefs.h"
#include "prefs_mgr_fixture.h"

namespace {

using eng::PlayerPrefs;

// Made-up keys of the right forms (not the shipped ones).
const std::string kKey = "0123456789abcdef0123456789ABCDEF";
// The IV travels as Base64 text, 24 characters ending in "==" for 16 bytes, while the key above is
// used as its 32 characters directly.
const std::string kIv = "ZmVkY2JhOTg3NjU0MzIxMA==";  // "fedcba9876543210"
const std::string kTable = "hjkluiop";

// Joins raw string pieces around the three values, so KeysFile("k", "i", "t") begins
// {"prefsCipherKey": "k", and so on. Nothing is escaped: a value holding a quote or a backslash
// would break the JSON.
std::string KeysFile(const std::string& key, const std::string& iv, const std::string& table) {
    return R"({"prefsCipherKey": ")" + key + R"(", "prefsCipherIV": ")" + iv +
           R"(", "tableKey": ")" + table + R"("})";
}

// One call of KeySettings::Read: what the file and the environment hold, then what must come out.
// The expected key and iv are set or absent together, since one bad half drops the whole cipher.
struct KeyCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    std::map<std::string, std::string> env;
    std::optional<std::string> key, iv, table;  // expected; nullopt: absent
    const char* line;                           // expected in the log; "" for none
};

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class KeySettingsTest : public PrefsMgrTest {};

TEST_F(KeySettingsTest, ReadsTheFileLetsTheEnvironmentReplaceAValueAndRefusesMalformedOnes) {
    const std::string good = KeysFile(kKey, kIv, kTable);
    // Also 32 characters, but different from kKey, so the result shows which source won.
    const std::string otherKey = "ZYXWVUTSRQPONMLKJIHGFEDCBA987654";
    const std::string otherIv = "MDAwMDExMTEyMjIyMzMzMw==";  // "0000111122223333"
    const KeyCase cases[] = {
        {"a good file", good, {}, kKey, kIv, kTable, ""},
        {"no file", std::nullopt, {}, {}, {}, {}, "cannot be read"},
        {"not JSON", "{\"prefsCipherKey\": ", {}, {}, {}, {}, "not a JSON object"},
        {"an array", "[]", {}, {}, {}, {}, "not a JSON object"},
        {"nested too deeply",
         std::string(100, '[') + std::string(100, ']'),
         {},
         {},
         {},
         {},
         "nest too deeply"},
        {"no table key",
         R"({"prefsCipherKey": ")" + kKey + R"(", "prefsCipherIV": ")" + kIv + "\"}",
         {},
         kKey,
         kIv,
         {},
         "lack \"tableKey\" (and ORB_TABLE_KEY is not set)"},
        {"a key of 31 bytes",
         KeysFile(kKey.substr(1), kIv, kTable),
         {},
         {},
         {},
         kTable,
         "must be 32 bytes, not 31"},
        {"an IV that is not Base64",
         KeysFile(kKey, "%%%%", kTable),
         {},
         {},
         {},
         kTable,
         "the cipher IV (\"prefsCipherIV\") must be the Base64 of 16 bytes"},
        {"an IV of 15 bytes",
         KeysFile(kKey, "MDEyMzQ1Njc4OWFiY2Rl", kTable),
         {},
         {},
         {},
         kTable,
         "Base64 of 16 bytes"},
        {"a table key in capitals",
         KeysFile(kKey, kIv, "HJKLUIOP"),
         {},
         kKey,
         kIv,
         {},
         "must be 8 letters from a to z"},
        {"a key that is a number",
         R"({"prefsCipherKey": 7, "prefsCipherIV": ")" + kIv + R"(", "tableKey": ")" + kTable +
             "\"}",
         {},
         {},
         {},
         kTable,
         "\"prefsCipherKey\" is not a text"},
        {"the environment over the file",
         good,
         {{"ORB_CIPHER_KEY", otherKey}, {"ORB_CIPHER_IV", otherIv}, {"ORB_TABLE_KEY", "qwertyui"}},
         otherKey,
         otherIv,
         "qwertyui",
         ""},
        {"the environment alone",
         std::nullopt,
         {{"ORB_CIPHER_KEY", kKey}, {"ORB_CIPHER_IV", kIv}, {"ORB_TABLE_KEY", kTable}},
         kKey,
         kIv,
         kTable,
         "cannot be read"},
        {"a malformed key in the environment",
         good,
         {{"ORB_CIPHER_KEY", "short"}},
         {},
         {},
         kTable,
         "the cipher key (ORB_CIPHER_KEY) must be 32 bytes, not 5"},
        {"a malformed table key in the environment",
         good,
         {{"ORB_TABLE_KEY", "x"}},
         kKey,
         kIv,
         {},
         "the table key (ORB_TABLE_KEY) must be 8 letters"},
        {"an empty variable counts as unset",
         good,
         {{"ORB_CIPHER_KEY", ""}},
         kKey,
         kIv,
         kTable,
         ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir() / "keys.json";
        // Cases share one path. Without the removal, "no file" would still find the good file of
        // the case before it.
        std::filesystem::remove(file);
        if (c.file) WriteFile("keys.json", *c.file);
        // Each case must see its own lines only: a leftover would break the cases that expect an
        // empty log and could satisfy one that expects a message.
        logs.clear();
        // The environment is passed in as a lookup, so the process's real variables are not
        // touched. An unset name gives nullptr, an empty one gives "", and both must leave the
        // file's value in force. The returned pointer refers to c.env, which outlives the call.
        const KeySettings s = KeySettings::Read(file, [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        // The cipher is all or nothing, the table key stands apart: a key of 31 bytes beside a
        // good IV leaves both key and iv absent, yet kTable is still read.
        EXPECT_EQ(s.cipher ? std::optional(s.cipher->key) : std::nullopt, c.key);
        EXPECT_EQ(s.cipher ? std::optional(s.cipher->iv) : std::nullopt, c.iv);
        EXPECT_EQ(s.tableKey, c.table);
        if (*c.line) {
            EXPECT_TRUE(Logged(c.line)) << testing::PrintToString(logs);
        } else {
            EXPECT_TRUE(logs.empty()) << testing::PrintToString(logs);
        }
        // A line names the setting, never its value.
        for (const auto& line : logs) {
            for (const auto& [name, value] : c.env) {
                // An empty text is found at position 0 of any line, and a single letter such as
                // "x" may occur in ordinary words, so neither can prove a leak.
                if (value.size() > 1) {
                    EXPECT_EQ(line.find(value), std::string::npos) << line;
                }
            }
            for (const std::string& value : {kKey, kKey.substr(1), kIv, kTable, otherKey}) {
                EXPECT_EQ(line.find(value), std::string::npos) << line;
            }
        }
    }
}

TEST_F(KeySettingsTest, WithoutAUsableKeyTheStoreReadsDefaultsAndLeavesEveryEntryOnDisk) {
    auto& prefs = PlayerPrefsMgr::Instance();
    // Both values differ from the defaults, 1 and 0, so a later read tells a kept entry from a
    // missing one.
    prefs.SetProperty1(7);
    prefs.SetFrozenProps(3);
    PlayerPrefs::SetInt("_DemoB4", 11);  // an old plain entry, moved by a store that can encrypt
    const auto written = PlayerPrefs::FindString(PlayerPrefsMgr::StoredKey("Property1"));
    ASSERT_TRUE(written) << "no encrypted entry: are the resources (Data/keys.json) built?";
    const std::string stored = *written;
    prefs.SaveRecord();

    // No settings at all, a key of 5 bytes, and an IV that is valid Base64 but decodes to 3 bytes
    // instead of 16.
    const std::optional<PrefsCipherSettings> unusable[] = {
        std::nullopt,
        PrefsCipherSettings{"short", KeySettings::Current().cipher->iv},
        PrefsCipherSettings{KeySettings::Current().cipher->key, "AAAA"},
    };
    for (const auto& settings : unusable) {
        // The key length tells the three runs apart in a failure message: 0, 5 and 32.
        SCOPED_TRACE(settings ? settings->key.size() : 0);
        ProcessTest::Restart();
        // Must come after the restart and before the first Instance(), which creates the store
        // with these settings and logs the refusal.
        PlayerPrefsMgr::SetSettings(settings);
        errors.clear();
        auto& p = PlayerPrefsMgr::Instance();
        EXPECT_TRUE(Logged("no valid cipher key and IV"));
        EXPECT_EQ(p.Property1(), 1);  // its default
        p.SetProperty1(50);
        EXPECT_EQ(p.Property1(), 50);  // this run plays on with it
        p.DeleteKey("FrozenProps");
        p.SaveRecord();
        // Still the one line from creation: the refused set, delete and save add none of their
        // own.
        EXPECT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_EQ(*PlayerPrefs::FindString(PlayerPrefsMgr::StoredKey("Property1")), stored);
        EXPECT_TRUE(PlayerPrefs::HasKey(PlayerPrefsMgr::StoredKey("FrozenProps")));
        // The migration must not run without a cipher, or the plain entry would be gone with no
        // encrypted one to replace it.
        EXPECT_EQ(PlayerPrefs::GetInt("_DemoB4"), 11);
    }

    // The next run with the right key finds everything as it was.
    auto& q = Restart();
    // Neither the 50 set in each run above nor the deletes of FrozenProps reached the stored
    // entries.
    EXPECT_EQ(q.Property1(), 7);
    EXPECT_EQ(q.FrozenProps(), 3);
    // This start can encrypt, so the plain _DemoB4 is moved at last and reads through the
    // encrypted store.
    EXPECT_EQ(q.GetDemoB(4), 11);
}

}  // namespace
