/*
 * Checks the analytics log on real files in a fresh data folder: the shape of each JSON line, the
 * numbering across launches, recovery from a bad state file, rotation by size and file modes.
 * Events go in through the host's Upload103Bridge call in the first test and through
 * AnalyticsLog::Append in the others, and the tests read the file back as text and parse it. A
 * second file, named by AnalyticsIds, carries the install id and the next number from one launch
 * to the next. Whatever the log complains about ends up in the fixture's problems, which some
 * tests expect to be empty and others not.
 */
#include "host/desktop/analytics_log.h"

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "host_fixture.h"

namespace {

using Event = std::array<std::string, 5>;

// Wall-clock milliseconds since the Unix epoch, to bracket the "t" of lines written between two
// calls. A steady clock would not do, because its epoch is arbitrary.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Binary mode hands the bytes back unconverted. The newline that ends the file adds no empty last
// line, so the size is the number of events; a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Permission bits only, with the file type masked off. If stat fails the test is marked failed and
// the zeroed struct makes the result 0.
unsigned Mode(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 0777;
}

// U+FFFD in UTF-8, expected where the input is not valid UTF-8: one each for \xFF and \xFE, but a
// single one for the unfinished sequence \xE6\xB8.
const std::string kReplacement = "\xEF\xBF\xBD";

struct EventCase {
    Event sent;
    Event written;  // what a reader gets back
};

// The text with a line break must be escaped on disk. Written raw, it would split its event over
// two lines and the line count would be wrong.
const EventCase kEvents[] = {
    {{"bs_home_click", "", "", "1", ""}, {"bs_home_click", "", "", "1", ""}},
    {{"bs_feedback", "", "", "游戏很好玩，关卡太难了", ""},
     {"bs_feedback", "", "", "游戏很好玩，关卡太难了", ""}},
    {{"bs_feedback", "", "", "two\nlines \"quoted\"", ""},
     {"bs_feedback", "", "", "two\nlines \"quoted\"", ""}},
    {{"bs_feedback", "", "", "bad \xFF\xFE byte", "cut \xE6\xB8"},
     {"bs_feedback", "", "", "bad " + kReplacement + kReplacement + " byte",
      "cut " + kReplacement}},
    {{"cc_ad_vtrigger", "s", "revive", "day 3", "1"},
     {"cc_ad_vtrigger", "s", "revive", "day 3", "1"}},
};

TEST_F(HostTest, EachEventIsOneJsonLineWithItsMembersInOrder) {
    DesktopHost host(HostSettings{}, dataDir() / AnalyticsLog::kFileName);
    const int64_t before = NowMs();
    for (const auto& e : kEvents) {
        HostArgs args(e.sent.begin(), e.sent.end());
        ASSERT_TRUE(host.Call("Upload103Bridge", args).ok());
    }
    const int64_t after = NowMs();

    const auto file = dataDir() / AnalyticsLog::kFileName;
    const auto lines = Lines(file);
    // Fatal on a mismatch, since the loop below uses the line's index to look up kEvents.
    ASSERT_EQ(lines.size(), std::size(kEvents));
    const std::vector<std::string> order = {"schema",   "app", "install",       "session",
                                            "seq",      "t",   "operationCode", "statisticsObject",
                                            "entrance", "tab", "remark"};
    // Offset from an event's argument to its key: argument 3 is order[9], "tab".
    const size_t own = 6;  // the host's stream fields come first
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // The ordered type keeps the keys as they stand in the file; plain nlohmann::json would
        // sort them and hide their real order. With exceptions off, a broken line parses to a
        // discarded value, which the is_object check catches.
        const auto line = nlohmann::ordered_json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(line.is_object());
        std::vector<std::string> keys;
        for (const auto& item : line.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, order);
        ASSERT_TRUE(line["t"].is_number_integer());
        EXPECT_GE(line["t"].get<int64_t>(), before);
        EXPECT_LE(line["t"].get<int64_t>(), after);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ(line[order[k + own]].get<std::string>(), kEvents[i].written[k]);
        EXPECT_EQ(line["schema"], AnalyticsLog::kSchema);
        EXPECT_EQ(line["app"], ORB_VERSION);
        EXPECT_EQ(line["seq"], i) << "a new install counts from 0";
    }
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(dataDir() / AnalyticsIds::kFileName), 0600u);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// Three launches on one data folder: one install id, a session id each, and numbers that only
// grow. A launch numbers from a block it reserved on disk before its first line, so a killed
// run leaves a gap, never a repeat.
TEST_F(HostTest, AnInstallKeepsItsIdAndItsNumbersGrowAcrossLaunches) {
    const auto file = dataDir() / AnalyticsLog::kFileName;
    for (int launch = 0; launch < 3; ++launch) {
        // Destroyed at the end of each round, so the next launch knows only what is on disk.
        AnalyticsLog log(file);
        for (int i = 0; i < (launch == 0 ? 3 : 1); ++i)
            ASSERT_TRUE(log.Append("bs_launch", "", "", "", ""));
    }
    std::set<std::string> installs, sessions;
    // Below the first number, 0, so that the strict comparison holds for the first line too.
    int64_t last = -1;
    for (const auto& text : Lines(file)) {
        const auto line = nlohmann::json::parse(text);
        installs.insert(line["install"].get<std::string>());
        sessions.insert(line["session"].get<std::string>());
        EXPECT_GT(line["seq"].get<int64_t>(), last) << text;
        last = line["seq"].get<int64_t>();
    }
    EXPECT_EQ(installs.size(), 1u);
    EXPECT_EQ(sessions.size(), 3u);
    // The first launch writes 0, 1 and 2, the second only kBlock, the third only 2 * kBlock.
    EXPECT_EQ(last, 2 * AnalyticsIds::kBlock) << "each launch starts on a fresh block";
}

// A state file that is damaged or gone: numbering goes on past the last line of the file, for
// the same install.
TEST_F(HostTest, ADamagedAnalyticsStateGoesOnFromTheLastLine) {
    const auto file = dataDir() / AnalyticsLog::kFileName;
    std::string install;
    {
        AnalyticsLog log(file);
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(log.Append("bs_launch", "", "", "", ""));
        install = log.ids()->install();
    }
    for (const char* state : {"{\"install\":\"x\",\"nextSeq\":-4}", "not json", ""}) {
        SCOPED_TRACE(state);
        // Read again each round, before the new log is opened, because the round before added a
        // line.
        const int64_t before = nlohmann::json::parse(Lines(file).back())["seq"].get<int64_t>();
        // A state with text replaces the file; one without text removes it.
        if (*state)
            WriteFile(AnalyticsIds::kFileName, state);
        else
            std::filesystem::remove(dataDir() / AnalyticsIds::kFileName);
        AnalyticsLog log(file);
        ASSERT_TRUE(log.Append("bs_enter", "", "", "", ""));
        const auto line = nlohmann::json::parse(Lines(file).back());
        EXPECT_EQ(line["install"], install);
        EXPECT_GT(line["seq"].get<int64_t>(), before);
    }
    EXPECT_FALSE(problems.empty()) << "a damaged state is told";
}

// At its size the file is moved aside to .1, .1 to .2, .2 to .3, and the oldest goes: three
// old files are kept, none larger than the limit, and their lines are the latest, in order.
TEST_F(HostTest, TheAnalyticsFileRotatesAtItsSizeKeepingThreeOldFiles) {
    const auto file = dataDir() / AnalyticsLog::kFileName;
    constexpr uint64_t kLimit = 2048;
    AnalyticsLog log(file, kLimit);
    constexpr int kEvents = 200;  // about 230 bytes a line: many rotations
    for (int i = 0; i < kEvents; ++i)
        ASSERT_TRUE(log.Append("bs_skill", "", "1", std::to_string(i), ""));
    std::vector<std::string> kept;
    // Oldest file first, so that the collected lines are in the order they were written.
    for (const char* suffix : {".3", ".2", ".1", ""}) {
        const std::filesystem::path part = file.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(part)) << part;
        EXPECT_LE(std::filesystem::file_size(part), kLimit) << part;
        EXPECT_EQ(Mode(part), 0600u);
        for (const auto& line : Lines(part)) kept.push_back(line);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".4"));
    // At about 230 bytes a line, 2048 bytes hold 8 lines, so four files keep around 32 of the 200.
    // The upper bound below proves that old lines were dropped, and keeps the unsigned subtraction
    // in the loop from wrapping.
    ASSERT_GT(kept.size(), 20u);
    ASSERT_LT(kept.size(), static_cast<size_t>(kEvents));
    for (size_t i = 0; i < kept.size(); ++i) {
        const auto line = nlohmann::json::parse(kept[i]);
        // With 32 lines kept, the first must be number 200 - 32 = 168 and the last 199. A gap or a
        // swapped file breaks the run.
        EXPECT_EQ(line["seq"].get<size_t>(), kEvents - kept.size() + i);
        EXPECT_EQ(line["tab"], std::to_string(kEvents - kept.size() + i));
    }
}

TEST_F(HostTest, OlderAnalyticsFileIsKeptAndTightened) {
    const auto file = WriteFile(AnalyticsLog::kFileName, "{\"t\":1}\n");
    // Set outright, as the mode of a newly written file depends on the umask; the log then has
    // something to tighten.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    AnalyticsLog log(file);
    ASSERT_TRUE(log.Append("bs_launch", "", "", "", ""));
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "{\"t\":1}");
    EXPECT_NE(lines[1].find("\"bs_launch\""), std::string::npos);
    EXPECT_EQ(Mode(file), 0600u);
}

TEST_F(HostTest, UnwritableAnalyticsFileIsLoggedOnce) {
    // The parent folder does not exist, so each Append must report failure to its caller, while
    // the log as a whole complains once.
    AnalyticsLog log(dataDir() / "missing-folder" / AnalyticsLog::kFileName);
    EXPECT_FALSE(log.Append("bs_launch", "", "", "", ""));
    EXPECT_FALSE(log.Append("bs_enter", "", "", "", ""));
    EXPECT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
}

}  // namespace
