// The balance report: its arithmetic over careers, and the report as the program writes it,
// which must hold exactly what plain autoplay runs of the same seeds report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "balance/career_summary.h"
#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;
using balance::Career;
using nlohmann::ordered_json;

// Builds a career by hand from a seed and its per-minute samples; a test that needs a report or an
// exit code sets them afterwards. The vector is taken by value and moved in, so it is not copied
// again.
Career CareerOf(uint64_t seed, std::vector<ordered_json> minutes) {
    Career c;
    c.seed = seed;
    c.minutes = std::move(minutes);
    return c;
}

// A quantile sorts its values and interpolates at position q * (n - 1). Five values at 0.9 give
// position 3.6, so 30 + 0.6 * 10 = 36, and {0, 10} at 0.1 gives 1. An empty list gives 0, and a q
// above 1 is held to the largest value, so {5, 1} at 1.5 gives 5.
TEST(CareerSummaryTest, QuantilesInterpolateAndBandsCountOnlyCareersThatGotThatFar) {
    struct Case {
        std::vector<double> values;
        double q, expected;
    } cases[] = {{{}, 0.5, 0},
                 {{7}, 0.9, 7},
                 {{3, 1, 2}, 0.5, 2},
                 {{0, 10}, 0.1, 1},
                 {{0, 10, 20, 30, 40}, 0.9, 36},
                 {{5, 1}, 1.5, 5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(balance::Quantile(c.values, c.q), c.expected) << c.q;
    }
    // The second career stopped after one minute: minute 2 is the first career's alone.
    const std::vector<Career> careers = {
        CareerOf(1, {{{"minute", 1}, {"level", 2}}, {{"minute", 2}, {"level", 6}}}),
        CareerOf(2, {{{"minute", 1}, {"level", 4}}})};
    // Three minutes are asked for although the longest career has two: the band has the requested
    // length, and a minute that no career reached reads 0.
    const auto band = balance::BandOf(careers, "level", 3);
    ASSERT_EQ(band.median.size(), 3u);
    // Minute 1 holds the levels 2 and 4, so the median is 3 and p10 is 2 + 0.1 * (4 - 2) = 2.2.
    // Were the stopped career counted as 0 in minute 2, the median there would be 3 instead of 6.
    EXPECT_DOUBLE_EQ(band.median[0], 3);
    EXPECT_DOUBLE_EQ(band.p10[0], 2.2);
    EXPECT_DOUBLE_EQ(band.median[1], 6);
    EXPECT_DOUBLE_EQ(band.median[2], 0);
}

TEST(CareerSummaryTest, PurchasesAndTimeShareComeFromTheSamples) {
    const Career c = CareerOf(3, {
                                     {{"minute", 1}, {"upgradesBought", 0}},
                                     {{"minute", 2}, {"upgradesBought", 2}},
                                     {{"minute", 3}, {"upgradesBought", 3}},
                                     {{"minute", 4},
                                      {"upgradesBought", 3},
                                      {"arenaSeconds", 180.0},
                                      {"screenSeconds", 60.0}},
                                 });
    // upgradesBought is a running total, so purchases are the rises between samples, one entry for
    // each upgrade. The step from 0 to 2 gives minute 2 twice, the step from 2 to 3 gives minute 3
    // once, and the unchanged total in minute 4 adds nothing.
    EXPECT_EQ(balance::UpgradeMinutes(c), (std::vector<int>{2, 2, 3}));
    // 180 arena seconds out of 180 + 60 make 0.75. A career without samples has no time to divide
    // by and must give 0.
    EXPECT_DOUBLE_EQ(balance::ArenaShare(c), 0.75);
    EXPECT_DOUBLE_EQ(balance::ArenaShare(CareerOf(4, {})), 0);
}

TEST(CareerSummaryTest, AReportReadsBackAndAForeignFileIsRefused) {
    std::vector<Career> careers = {CareerOf(1, {{{"minute", 1}, {"level", 3}}})};
    careers[0].report = {{"level", 3}};
    careers[0].exitCode = 0;
    const ordered_json written = balance::ReportJson(careers, 1, {{"jobs", 2}});
    int minutes = 0;
    std::string error;
    // The report goes through text, as it would through a file, so the reader is tested on parsed
    // JSON and not on the object that was just built.
    const auto back =
        balance::CareersFromReport(nlohmann::json::parse(written.dump()), minutes, error);
    ASSERT_TRUE(back);
    EXPECT_EQ(minutes, 1);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].seed, 1u);
    EXPECT_EQ((*back)[0].minutes[0]["level"], 3);
    EXPECT_EQ(written["summary"]["level"]["median"][0], 3.0);
    // Each text is valid JSON of the wrong shape: not an object, "runs" that is not an array, and
    // "minutes" left out. A refusal must also fill in the error.
    for (const char* foreign : {"[]", "{\"runs\": 3, \"minutes\": 1}", "{\"runs\": []}"}) {
        EXPECT_FALSE(balance::CareersFromReport(nlohmann::json::parse(foreign), minutes, error))
            << foreign;
        EXPECT_FALSE(error.empty());
    }
}

// Parsing without exceptions turns a missing or broken file into a discarded value, which is not
// an object, so the caller's checks fail instead of the test throwing.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class BalanceProgramTest : public GameProcessTest {
  protected:
    int RunGame(const std::string& args) const { return Run(args).code; }
};

TEST_F(BalanceProgramTest, EachCareerReportsWhatAPlainAutoplayRunOfItsSeedReports) {
    // Two jobs for two careers let them run side by side, which must change neither their results
    // nor their order in the report.
    ASSERT_EQ(RunGame("--balance 2 --minutes 2 --jobs 2 --out " + (dir_ / "out").string()), 0);
    const auto report = ReadJson(dir_ / "out" / "balance.json");
    ASSERT_TRUE(report.is_object());
    ASSERT_EQ(report["runs"].size(), 2u);
    for (int seed = 1; seed <= 2; ++seed) {
        const fs::path plain = dir_ / ("plain-" + std::to_string(seed));
        // Two minutes at 60 frames a second are 7200 frames, the same length as the careers above.
        // Each plain run gets its own data folder, so no saved progress leaks from one seed into
        // the next.
        ASSERT_EQ(RunGame("--headless --autoplay --frames 7200 --seed " + std::to_string(seed) +
                          " --data-dir " + (plain / "data").string() + " --report " +
                          (plain / "r.json").string()),
                  0);
        const auto& run = report["runs"][seed - 1];
        EXPECT_EQ(run["seed"], seed);
        // Everything but the frame timings, which differ from one run to the next.
        auto careerReport = run["report"];
        auto plainReport = ReadJson(plain / "r.json");
        // Both reports must hold the timings before they are erased; otherwise the comparison
        // could hide that one side never wrote them.
        EXPECT_TRUE(careerReport.contains("frame") && plainReport.contains("frame"));
        careerReport.erase("frame");
        plainReport.erase("frame");
        EXPECT_EQ(careerReport, plainReport) << "seed " << seed;
        ASSERT_EQ(run["perMinute"].size(), 2u);
        // The second sample is taken at the end of the two-minute career, so its level must agree
        // with the final report.
        EXPECT_EQ(run["perMinute"][1]["level"], run["report"]["level"]);
    }
    std::ifstream png(dir_ / "out" / "balance.png", std::ios::binary);
    char head[8] = {};
    png.read(head, 8);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    // The buffer starts zeroed, so a missing or short file fails the comparison.
    EXPECT_EQ(std::string(head + 1, 3), "PNG");
}

TEST_F(BalanceProgramTest, AnOverrideTableChangesTheGameAndBalanceFlagsNeedBalance) {
    fs::create_directories(dir_ / "tables");
    // The stream is a temporary: it is closed at the end of this statement, so the whole table is
    // on disk before the game starts. The start balance of 777 is what the check below looks for.
    std::ofstream(dir_ / "tables" / "GlobalCfg.json")
        << R"([{"key": 1, "deltAttackSpeed": "1", "initialCoins": "10", "initialAttackSpeed": 3,
  "addBulletWayWasteLevels": 2, "maxAttackSpeed": 11, "initialFirePower": 2,
  "percentageAddFirePowerLevels": 50, "percentageAddMaxFirePowerLevels": 1500,
  "percentageAddCoinsLevels": 20, "percentageAddMaxCoinsLevels": 500,
  "initialUpgradeCoins": 50, "initialUpgradeDeltCoins": 15, "initialUserCoins": 777}]
)";
    ASSERT_EQ(RunGame("--headless --autoplay --frames 1200 --tables " + (dir_ / "tables").string() +
                      " --data-dir " + (dir_ / "data").string() + " --report " +
                      (dir_ / "r.json").string()),
              0);
    // The bot may have shopped before its first run: the start balance is what it had and spent.
    const auto report = ReadJson(dir_ / "r.json");
    EXPECT_EQ(report["coins"].get<int>() + report["coinsSpent"].get<int>(), 777);
    // These flags mean something only together with --balance. Given alone they end the program
    // with code 2, the same code as a career count of 0.
    for (const char* alone : {"--minutes 5", "--out x", "--jobs 2", "--compare x.json"}) {
        EXPECT_EQ(RunGame(alone), 2) << alone;
    }
    EXPECT_EQ(RunGame("--balance 0"), 2);
    // The flags are well formed here and the file to compare with is absent, so the code is 1 and
    // not the 2 of a wrong command line.
    EXPECT_EQ(RunGame("--balance 1 --minutes 1 --compare " + (dir_ / "missing.json").string() +
                      " --out " + (dir_ / "o").string()),
              1);
}

}  // namespace
