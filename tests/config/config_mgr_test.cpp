/*
 * Checks how tables are loaded, looked up, filtered and reloaded, and how bad files, members and
 * numbers are reported. The tests on files write a scrambled table into the test's folder, let a
 * ConfigMgr read it and compare the captured error lines. Order matters: messages are read when
 * the ConfigMgr is constructed and other tables at their first use, after which they stay cached.
 * A table must therefore be written before that moment, and errors cleared before the step whose
 * lines are to be counted.
 */
#include "game/config/config_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "game/config/audio_cfg.h"
#include "game/config/global_cfg.h"
#include "game/config/lottery_cfg.h"

namespace {

using Lines = std::vector<std::string>;

// For log lines of which only the telling part is pinned, not the full wording.
bool Contains(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// "hello" appears twice on purpose: the first row must win and the second must be reported.
constexpr const char* kMessages = R"([
  {"key": "hello", "message": "Hello there"},
  {"key": "bye", "message": "See you"},
  {"key": "hello", "message": "Second hello"}
])";

// Key 1 comes twice, so three rows in the file become two, in file order, and the row named "c" is
// dropped.
TEST_F(ConfigTest, RepeatedKeyKeepsTheFirstRowAndLogsOnce) {
    WriteTable("AudioCfg", R"([{"key": 1, "name": "a"}, {"key": 2, "name": "b"},
                              {"key": 1, "name": "c"}])");
    errors.clear();
    ConfigMgr mgr;

    const auto rows = mgr.GetAllConfig<AudioCfg>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Key(), 1);
    EXPECT_EQ(rows[0]->name, "a");
    EXPECT_EQ(rows[1]->Key(), 2);
    // The lookup hands out the same row object from the cache. A second load would also write the
    // duplicate line again, and the check below allows it once.
    EXPECT_EQ(mgr.GetConfig<AudioCfg>(1), rows[0]);
    EXPECT_EQ(errors, (Lines{"AudioCfg.json中，id=1，有重复"}));
}

// A miss is not remembered, so asking twice for 99 writes two lines.
TEST_F(ConfigTest, MissingRowIsLoggedAtEveryLookup) {
    WriteTable("AudioCfg", R"([{"key": 1, "name": "click"}])");
    WriteTable("Sounds", R"([{"key": 1, "name": "click"}])");
    ConfigMgr mgr;
    errors.clear();

    EXPECT_EQ(mgr.GetConfig<AudioCfg>(99), nullptr);
    EXPECT_EQ(mgr.GetConfig<AudioCfg>(99), nullptr);
    // The same row type can be read from a table of another name; the line then names that table,
    // Sounds, and not the type.
    EXPECT_EQ(mgr.GetConfigByTable<AudioCfg>("Sounds", 5), nullptr);
    EXPECT_EQ(errors, (Lines{"表AudioCfg上没有此数据99", "表AudioCfg上没有此数据99",
                             "表Sounds上没有此数据5"}));
    ASSERT_NE(mgr.GetConfigByTable<AudioCfg>("Sounds", 1), nullptr);
}

// The failed load is cached as an empty table. The first Global() writes the load line and the
// line for missing row 1, GetAllConfig writes nothing, and the second Global() repeats only the
// row line: three in all.
TEST_F(ConfigTest, MissingTableIsLoggedWithItsPathOnceAndStaysEmpty) {
    ConfigMgr mgr;
    errors.clear();

    EXPECT_EQ(mgr.Global(), nullptr);
    EXPECT_TRUE(mgr.GetAllConfig<GlobalCfg>().empty());
    EXPECT_EQ(mgr.Global(), nullptr);
    EXPECT_EQ(errors, (Lines{"load json config file fail! path=Data/GlobalCfg",
                             "表GlobalCfg上没有此数据1", "表GlobalCfg上没有此数据1"}));
}

TEST_F(ConfigTest, MessagesByKey) {
    WriteTable("MessageCfg", kMessages);
    // Cleared before the constructor, which reads the messages itself: the duplicate line is there
    // before any GetMessage call.
    errors.clear();
    ConfigMgr mgr;
    EXPECT_EQ(errors, (Lines{"MessageCfg.json中，key=hello，有重复"}));

    struct Case {
        const char* key;
        const char* message;
        const char* logged;  // null: nothing logged
    };
    // An empty key means no message and stays silent, while an unknown key gives the same empty
    // text but is logged.
    const Case cases[] = {
        {"hello", "Hello there", nullptr},
        {"bye", "See you", nullptr},
        {"", "", nullptr},
        {"nope", "", "MessageCfg.json中，key=nope，不存在"},
    };
    for (const auto& c : cases) {
        errors.clear();
        EXPECT_EQ(mgr.GetMessage(c.key), c.message) << c.key;
        if (c.logged) {
            EXPECT_EQ(errors, (Lines{c.logged}));
        } else {
            EXPECT_TRUE(errors.empty()) << c.key;
        }
    }
}

// Whatever is wrong with the bytes, the caller sees an empty table and one line telling the cause.
TEST_F(ConfigTest, BrokenTableIsLoggedAndGivesNoRows) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // Descrambling is applied to any file, so JSON left unscrambled turns into garbage and fails
    // as invalid JSON. The string case is scrambled correctly and fails only because its top level
    // is not an array.
    const Case cases[] = {
        {"plain text", "this is not a table", "GlobalCfg.json is not valid JSON"},
        {"unscrambled JSON", R"([{"key": 1}])", "GlobalCfg.json is not valid JSON"},
        {"not UTF-8", "\xFF\xFE[", "GlobalCfg.json is not UTF-8 text"},
        {"a string", Scrambled(R"("rows")"), "GlobalCfg.json is not a JSON array"},
        {"empty", "", "GlobalCfg.json is not valid JSON"},
    };
    for (const auto& c : cases) {
        WriteRaw("GlobalCfg", c.bytes);
        // A new manager for each case, since one that has loaded GlobalCfg would keep its cached
        // result and not see the new file.
        ConfigMgr mgr;
        errors.clear();
        EXPECT_TRUE(mgr.GetAllConfig<GlobalCfg>().empty()) << c.what;
        EXPECT_EQ(mgr.Global(), nullptr) << c.what;
        // One line from the load in GetAllConfig and one from Global() for the missing row 1.
        // Global() does not try the load again.
        ASSERT_EQ(errors.size(), 2u) << c.what;
        EXPECT_TRUE(Contains(errors[0], c.logged)) << c.what << ": " << errors[0];
        EXPECT_EQ(errors[1], "表GlobalCfg上没有此数据1") << c.what;
    }
}

// The key is applied by position, so the four leading white-space characters would shift it
// against the text and nothing readable would come out. Trimming therefore has to come first.
TEST_F(ConfigTest, WhiteSpaceAroundTheScrambledTextIsTrimmedBeforeDescrambling) {
    WriteRaw("LotteryCfg", " \r\n\t" + Scrambled(R"([{"key": 4, "cash": 150}])") + "\n\n");
    ConfigMgr mgr;
    errors.clear();
    const LotteryCfg* row = mgr.GetConfig<LotteryCfg>(4);
    ASSERT_NE(row, nullptr);
    // The table holds cash in hundredths: 150 reads as 1.5.
    EXPECT_FLOAT_EQ(row->Cash(), 1.5f);
    EXPECT_TRUE(errors.empty());
}

// A bad member costs only that member, which becomes zero, false or empty; the rest of its row is
// kept. An element that is not an object, here the 7, is left out, so four elements give three
// rows.
TEST_F(ConfigTest, MembersMapToFieldsByName) {
    WriteTable("AudioCfg", R"([
      {"key": 3, "name": "shot", "volume": "loud", "loop": 1, "pitch": 2},
      {"key": 4, "volume": 50, "type": 2, "loop": true},
      7,
      {"key": 5, "volume": 4294967296, "name": null}
    ])");
    ConfigMgr mgr;
    errors.clear();
    const auto rows = mgr.GetAllConfig<AudioCfg>();
    ASSERT_EQ(rows.size(), 3u);

    EXPECT_EQ(rows[0]->Path(), "Audio/shot");
    EXPECT_EQ(rows[0]->volume, 0);  // wrong type: zero
    EXPECT_FALSE(rows[0]->Loop());
    EXPECT_EQ(rows[1]->Path(), "Audio/");  // absent: empty
    EXPECT_FLOAT_EQ(rows[1]->Volume(), 0.5f);
    EXPECT_EQ(rows[1]->Type(), EAudioType::Scene);
    EXPECT_TRUE(rows[1]->Loop());
    EXPECT_EQ(rows[2]->volume, 0);  // out of 32-bit range
    EXPECT_EQ(rows[2]->name, "");

    // The lines number elements by their place in the file, so the object with key 5 is row 3 here
    // although it is rows[2] above. The absent name and the null name write no line.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_TRUE(Contains(errors[0], "row 0, member \"volume\""));
    EXPECT_TRUE(Contains(errors[1], "row 0, member \"loop\""));
    EXPECT_TRUE(Contains(errors[2], "row 2 is not a JSON object"));
    EXPECT_TRUE(Contains(errors[3], "row 3, member \"volume\""));
}

// All calls share one manager, and the first one fills the cache the later ones rely on.
TEST_F(ConfigTest, FiltersAndGivenBytes) {
    const std::string lottery = Scrambled(R"([{"key": 1, "group": 1}, {"key": 2, "group": 2},
                                              {"key": 3, "group": 2}])");
    ConfigMgr mgr;
    errors.clear();

    // Not cached: parsed from the given bytes, no file needed.
    const auto group2 = mgr.GetAllConfig<LotteryCfg>(lottery, "LotteryCfg", [](const IConfig& r) {
        return static_cast<const LotteryCfg&>(r).Group() == 2;
    });
    // The filter limits the returned list, not the cache: the unfiltered call further down still
    // finds all three rows.
    ASSERT_EQ(group2.size(), 2u);
    EXPECT_EQ(group2[0]->Key(), 2);
    EXPECT_EQ(group2[1]->Key(), 3);
    EXPECT_TRUE(mgr.GetAllConfig<LotteryCfg>({}, [](const IConfig&) { return false; }).empty());
    // Cached: the bytes are not looked at.
    EXPECT_EQ(mgr.GetAllConfig<LotteryCfg>("garbage", "LotteryCfg").size(), 3u);
    // A table is handed out only as the type it was loaded as.
    EXPECT_EQ(mgr.GetConfigByTable<AudioCfg>("LotteryCfg", 1), nullptr);
    // The single line comes from the request for the wrong type. Had "garbage" been parsed, it
    // would have added one of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], "another row type"));
}

// Callers hold plain pointers to rows, so a reload must put its rows beside the old ones and not
// overwrite or free them. The old pointer keeps reading 100 while a new lookup gives 200.
TEST_F(ConfigTest, ReloadKeepsRowsHandedOutEarlier) {
    ConfigMgr mgr;
    mgr.LoadConfig<LotteryCfg>("LotteryCfg", Scrambled(R"([{"key": 1, "cash": 100}])"));
    const LotteryCfg* before = mgr.GetConfig<LotteryCfg>(1);
    ASSERT_NE(before, nullptr);
    mgr.LoadConfig<LotteryCfg>("LotteryCfg", Scrambled(R"([{"key": 1, "cash": 200}])"));
    EXPECT_EQ(before->cash, 100);  // still readable
    EXPECT_EQ(mgr.GetConfig<LotteryCfg>(1)->cash, 200);
}

// The rows are filled in by hand, so no table folder is needed.
class GlobalCfgDecimals : public ProcessTest {};

// These fields are kept as text and parsed by the getters. Spaces around the number and a sign are
// accepted; a decimal comma, letters or empty text give 0 and a line. The getters apply no range:
// "-1" reads as -1 here, whereas the tables loaded in the tuning tests below get it replaced.
TEST_F(GlobalCfgDecimals, ParseAtEveryReadAndLogBadText) {
    struct Case {
        const char* text;
        float value;
        bool logged;
    };
    const Case cases[] = {
        {"0.5", 0.5f, false}, {" 2.25 ", 2.25f, false}, {"-1", -1.0f, false}, {"+3", 3.0f, false},
        {"1,5", 0.0f, true},  {"abc", 0.0f, true},      {"", 0.0f, true},
    };
    for (const auto& c : cases) {
        GlobalCfg cfg;
        cfg.deltAttackSpeed = c.text;
        cfg.initialCoins = c.text;
        errors.clear();
        EXPECT_FLOAT_EQ(cfg.DeltAttackSpeed(), c.value) << c.text;
        EXPECT_FLOAT_EQ(cfg.InitialCoins(), c.value) << c.text;
        // Two getters read the bad text, hence two lines.
        EXPECT_EQ(errors.size(), c.logged ? 2u : 0u) << c.text;
    }
    GlobalCfg cfg;
    cfg.deltAttackSpeed = "0.5";
    EXPECT_FLOAT_EQ(cfg.DeltAttackSpeed(), 0.5f);
    cfg.deltAttackSpeed = "0.75";  // nothing cached
    EXPECT_FLOAT_EQ(cfg.DeltAttackSpeed(), 0.75f);
}

// The table key is static and shared by every ConfigMgr in the process.
class TableKeySetting : public ProcessTest {};

// "short" has too few letters, and "UPPERCAS" has eight but in the wrong case. Each refusal writes
// a line and keeps the old key, without which tables already scrambled with it could not be read.
TEST_F(TableKeySetting, RefusesMalformedKeys) {
    errors.clear();
    const std::string before = ConfigMgr::TableKey();
    ConfigMgr::SetTableKey("short");
    ConfigMgr::SetTableKey("UPPERCAS");
    EXPECT_EQ(ConfigMgr::TableKey(), before);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace

namespace {

// A table's numbers beyond what the game can carry are clamped, and zero or negative ones where
// that means nothing fall back to what the game ships with; each is one line naming the field.
TEST_F(ConfigTest, TuningOutOfRangeIsClampedOrTheShippedValueWithALine) {
    // Too large a number becomes the limit and too small a one the shipped value, so -50 for
    // initialUpgradeCoins gives 50 and not 1. The 0 for addBulletWayWasteLevels, the 50 and the 15
    // are in range and must pass unchanged.
    WriteTable("GlobalCfg", R"([{"key": 1, "initialCoins": "2000000000", "deltAttackSpeed": "0",
        "initialAttackSpeed": 0, "addBulletWayWasteLevels": 0, "maxAttackSpeed": 2000000000,
        "initialFirePower": -5, "percentageAddFirePowerLevels": 50,
        "percentageAddMaxFirePowerLevels": 2147483647, "percentageAddCoinsLevels": 2147483647,
        "percentageAddMaxCoinsLevels": 2147483647, "initialUpgradeCoins": -50,
        "initialUpgradeDeltCoins": 15, "initialUserCoins": 2147483647}])");
    WriteTable("AudioCfg", R"([{"key": 1, "volume": -80}, {"key": 2, "volume": 400},
                              {"key": 3, "volume": 0}])");
    errors.clear();
    ConfigMgr mgr;
    const GlobalCfg* g = mgr.Global();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->InitialCoins(), 1e6f);
    EXPECT_EQ(g->DeltAttackSpeed(), 1.0f);
    EXPECT_EQ(g->InitialAttackSpeed(), 3);
    EXPECT_EQ(g->AddBulletWayWasteLevels(), 0) << "0 means one bullet way throughout";
    EXPECT_EQ(g->MaxAttackSpeed(), 60);
    EXPECT_EQ(g->InitialFirePower(), 2);
    EXPECT_EQ(g->PercentageAddFirePowerLevels(), 50);
    EXPECT_EQ(g->PercentageAddMaxFirePowerLevels(), 100000);
    EXPECT_EQ(g->InitialUpgradeCoins(), 50);
    EXPECT_EQ(g->InitialUserCoins(), 1000000000);
    // Every product the game makes of them fits 32 bits.
    EXPECT_LT(double(g->InitialCoins()) * (g->PercentageAddMaxCoinsLevels() / 100), 2147483647.0);
    // At the limits the coins above reach 1,000,000 * (100,000 / 100) = 1,000,000,000, still under
    // 2,147,483,647. Fire power is far lower: 2 * 1,000 = 2,000.
    EXPECT_LT(double(g->InitialFirePower()) * (g->PercentageAddMaxFirePowerLevels() / 100),
              2147483647.0);
    EXPECT_EQ(mgr.GetConfig<AudioCfg>(1)->volume, 100);
    EXPECT_EQ(mgr.GetConfig<AudioCfg>(2)->volume, 100);
    EXPECT_EQ(mgr.GetConfig<AudioCfg>(3)->volume, 0) << "silence is a volume";
    const Lines expected = {
        "GlobalCfg.deltAttackSpeed \"0\" is below 0.01; the shipped 1 is used",
        "GlobalCfg.initialCoins \"2000000000\" is above 1000000, the most the game can carry",
        "GlobalCfg.initialAttackSpeed 0 is below 1; the shipped 3 is used",
        "GlobalCfg.maxAttackSpeed 2000000000 is above 60",
        "GlobalCfg.initialFirePower -5 is below 1; the shipped 2 is used",
        "GlobalCfg.percentageAddMaxFirePowerLevels 2147483647 is above 100000",
        "GlobalCfg.percentageAddCoinsLevels 2147483647 is above 100000",
        "GlobalCfg.percentageAddMaxCoinsLevels 2147483647 is above 100000",
        "GlobalCfg.initialUpgradeCoins -50 is below 1; the shipped 50 is used",
        "GlobalCfg.initialUserCoins 2147483647 is above 1000000000",
        "AudioCfg.volume -80 is below 0; the shipped 100 is used",
        "AudioCfg.volume 400 is above 100",
    };
    for (const std::string& part : expected) {
        // Searched by content, so the order of the lines is free. Together with the size check
        // below, each expected line appears once and a value in range adds none.
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& l) { return Contains(l, part); }),
                  1)
            << part;
    }
    EXPECT_EQ(errors.size(), expected.size());
}

// The values used below the range are the shipped table's own.
TEST_F(ConfigTest, TheFallbackOfEveryTuningNumberIsTheShippedOne) {
    // Each number lies below its range, even the one that accepts 0, and "x" shows that text which
    // is no number gets the shipped value too.
    WriteTable("GlobalCfg", R"([{"key": 1, "initialCoins": "-1", "deltAttackSpeed": "x",
        "initialAttackSpeed": -1, "addBulletWayWasteLevels": -1, "maxAttackSpeed": -1,
        "initialFirePower": -1, "percentageAddFirePowerLevels": -1,
        "percentageAddMaxFirePowerLevels": -1, "percentageAddCoinsLevels": -1,
        "percentageAddMaxCoinsLevels": -1, "initialUpgradeCoins": -1,
        "initialUpgradeDeltCoins": -1, "initialUserCoins": -1}])");
    ConfigMgr mgr;
    // Reads the table now, while the test's folder is still the resource folder; after the switch
    // below it would load the shipped one and the comparison would prove nothing.
    const GlobalCfg* fallback = mgr.Global();
    UseResources(ORB_TEST_RESOURCES);
    // A second manager is needed because the first keeps its cached table. Both live to the end of
    // the test, as the two pointers refer to their rows.
    ConfigMgr shippedMgr;
    const GlobalCfg* shipped = shippedMgr.Global();
    ASSERT_TRUE(fallback && shipped);
    // The fallbacks live in code and the shipped numbers in a file, so a change to the shipped
    // table needs the same change in the fallback.
    EXPECT_EQ(fallback->InitialCoins(), shipped->InitialCoins());
    EXPECT_EQ(fallback->DeltAttackSpeed(), shipped->DeltAttackSpeed());
    EXPECT_EQ(fallback->InitialAttackSpeed(), shipped->InitialAttackSpeed());
    EXPECT_EQ(fallback->AddBulletWayWasteLevels(), shipped->AddBulletWayWasteLevels());
    EXPECT_EQ(fallback->MaxAttackSpeed(), shipped->MaxAttackSpeed());
    EXPECT_EQ(fallback->InitialFirePower(), shipped->InitialFirePower());
    EXPECT_EQ(fallback->PercentageAddFirePowerLevels(), shipped->PercentageAddFirePowerLevels());
    EXPECT_EQ(fallback->PercentageAddMaxFirePowerLevels(),
              shipped->PercentageAddMaxFirePowerLevels());
    EXPECT_EQ(fallback->PercentageAddCoinsLevels(), shipped->PercentageAddCoinsLevels());
    EXPECT_EQ(fallback->PercentageAddMaxCoinsLevels(), shipped->PercentageAddMaxCoinsLevels());
    EXPECT_EQ(fallback->InitialUpgradeCoins(), shipped->InitialUpgradeCoins());
    EXPECT_EQ(fallback->InitialUpgradeDeltCoins(), shipped->InitialUpgradeDeltCoins());
    EXPECT_EQ(fallback->InitialUserCoins(), shipped->InitialUserCoins());
}

}  // namespace
