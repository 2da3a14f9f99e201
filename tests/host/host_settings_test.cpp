/*
 * Checks how host settings are built up from built-in values, the shipped file, the player's file
 * in the data folder and a file named explicitly. Each layer case writes its files, calls
 * HostSettings::Load and compares the whole result with the defaults plus the members expected to
 * change, then counts the logged problems. Settings are compared as maps of text, so a failure
 * shows the member by name. The last test applies the shipped file alone, to prove that it agrees
 * with the built-in values.
 */
#include "host/desktop/host_settings.h"

#include <map>
#include <optional>
#include <string>

#include "host_fixture.h"

namespace {

using Members = std::map<std::string, std::string>;

// Puts "|" between texts, so "a" and "b" give "a|b" and an empty list gives an empty text. The
// inner parentheses matter: without them the + would bind to "|" alone.
std::string Join(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += (out.empty() ? "" : "|") + t;
    return out;
}

/// Every member as text, so that a whole settings object compares at once.
Members Flatten(const HostSettings& s) {
    // A new member of HostSettings needs a line here, or neither test will notice a wrong value in
    // it. The keys are also the names that the cases use in their changed members.
    return {{"cashReward", s.cashReward ? "true" : "false"},
            {"levelTargetAB", s.levelTargetAB},
            {"closeDelayAB", s.closeDelayAB},
            {"versionCodeAB", s.versionCodeAB},
            {"versionCode", std::to_string(s.versionCode)},
            {"versionName", s.versionName},
            {"cash", s.cash},
            {"cashRewardReplies", Join(s.cashRewardReplies)},
            {"offline", s.offline ? "true" : "false"},
            {"dailyCashBudgetCents", std::to_string(s.dailyCashBudgetCents)},
            {"cashOutThresholdCents", std::to_string(s.cashOutThresholdCents)},
            {"currencyRate", s.currencyRate},
            {"dailyChallengeReply", s.dailyChallengeReply},
            {"fullAdEveryLevels", std::to_string(s.fullAdEveryLevels)},
            {"banner", s.banner ? "true" : "false"},
            {"devicesInfo", s.devicesInfo},
            {"programmePage", s.programmePage},
            {"cashOutPage", s.cashOutPage}};
}

// One set of files and its outcome. A file left as nullopt is not written at all, which is a
// different case from a file with bad contents.
struct LayerCase {
    const char* name;
    std::optional<std::string> playerFile;  // <data dir>/host_settings.json
    std::optional<std::string> explicitFile;
    bool explicitMissing;  // --host-settings names a file that is not there
    Members changed;       // members that differ from the defaults
    size_t problemLines;
};

// A file that fails to parse, or is no object, changes nothing and costs one problem line, even if
// a member before the error was complete. Inside a good object each member stands alone: in
// WrongKindsKeepTheirDefaults six members are refused with a line each, among them 5000000000,
// which is past a 32-bit int, while versionName still takes effect. An explicit file shuts out the
// player's file altogether, even when it is missing. AB answers may come as an object or as text
// and end up as the same compact JSON.
const LayerCase kLayers[] = {
    {"ShippedDefaults", std::nullopt, std::nullopt, false, {}, 0},
    {"PlayerFileOverridesOnlyItsMembers",
     R"({"versionName": "2.5.1", "fullAdEveryLevels": 3, "cashReward": true, "banner": true,
         "cashRewardReplies": ["1:9"], "levelTargetAB": {"variable_a": 7}})",
     std::nullopt,
     false,
     {{"versionName", "2.5.1"},
      {"fullAdEveryLevels", "3"},
      {"banner", "true"},
      {"cashReward", "true"},
      {"cashRewardReplies", "1:9"},
      {"levelTargetAB", R"({"variable_a":7})"}},
     0},
    {"AbAnswerAsText",
     R"({"closeDelayAB": "{\"dealyTime\":4}"})",
     std::nullopt,
     false,
     {{"closeDelayAB", R"({"dealyTime":4})"}},
     0},
    {"ExplicitFileReplacesThePlayers",
     R"({"versionName": "player", "cash": "1.00"})",
     R"({"cash": "9.99"})",
     false,
     {{"cash", "9.99"}},
     0},
    {"MissingExplicitFileKeepsDefaults", R"({"versionName": "player"})", std::nullopt, true, {}, 1},
    {"MalformedPlayerFile", R"({"versionName": "2.0", )", std::nullopt, false, {}, 1},
    {"PlayerFileNotAnObject", R"(["versionName", "2.0"])", std::nullopt, false, {}, 1},
    {"WrongKindsKeepTheirDefaults",
     R"({"versionCode": "7", "cashReward": 1, "cashRewardReplies": ["a", 2],
         "fullAdEveryLevels": 5000000000, "closeDelayAB": "not json", "cash": 3,
         "versionName": "3.0"})",
     std::nullopt,
     false,
     {{"versionName", "3.0"}},
     6},
    // A file of brackets would overflow the stack once printed: refused whole.
    {"DeeplyNestedFileIsRefused",
     R"({"versionName": "9.9", "levelTargetAB": )" + std::string(100000, '[') +
         std::string(100000, ']') + "}",
     std::nullopt,
     false,
     {},
     1},
    // Past the range of a signed 64-bit number: must not wrap round to -1.
    {"HugeNumberIsNoInteger",
     R"({"versionCode": 18446744073709551615})",
     std::nullopt,
     false,
     {},
     1},
};

class HostSettingsLayers : public HostTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(HostSettingsLayers, Load) {
    const LayerCase& c = GetParam();
    if (c.playerFile) WriteFile(HostSettings::kFileName, *c.playerFile);
    // Stays empty when the case has no explicit file, which leaves the player's file in force.
    std::filesystem::path explicitFile;
    if (c.explicitFile) explicitFile = WriteFile("explicit.json", *c.explicitFile);
    if (c.explicitMissing) explicitFile = dataDir() / "no-such-settings.json";

    // Starts from the built-in values, though Load also reads the shipped file, so a shipped value
    // that differs fails here too.
    Members expected = Flatten(HostSettings{});
    // A misspelt member name would add an entry that Flatten never produces, so the comparison
    // fails rather than passing unnoticed.
    for (const auto& [member, value] : c.changed) expected[member] = value;

    EXPECT_EQ(Flatten(HostSettings::Load(explicitFile)), expected);
    // An exact count: a refused value must be told, and told once.
    EXPECT_EQ(problems.size(), c.problemLines) << ::testing::PrintToString(problems);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Layers, HostSettingsLayers, ::testing::ValuesIn(kLayers),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped file must say what the built-in values say: a build whose resources are missing
// still answers the same. Checked on the shipped file alone, with different built-in values.
TEST_F(HostTest, ShippedFileHoldsEveryMember) {
    // A member missing from the shipped file would keep its odd value from here, such as -1 or
    // "?", and show up in the comparison. A new member needs such a value as well.
    HostSettings blank;
    blank.cashReward = true;
    blank.levelTargetAB = blank.closeDelayAB = blank.versionCodeAB = blank.devicesInfo = "{}";
    blank.versionCode = blank.fullAdEveryLevels = -1;
    blank.dailyCashBudgetCents = blank.cashOutThresholdCents = -1;
    blank.versionName = blank.cash = blank.currencyRate = blank.dailyChallengeReply = "?";
    blank.programmePage = blank.cashOutPage = "?";
    blank.cashRewardReplies.clear();
    // Apply lays one file over this object. Load would start from an object of its own, whose
    // built-in values would hide a gap in the shipped file.
    ASSERT_TRUE(blank.Apply(eng::Paths::ResourceDir() / HostSettings::kFileName));
    EXPECT_EQ(Flatten(blank), Flatten(HostSettings{}));
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
