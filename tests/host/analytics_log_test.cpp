#include "host/desktop/analytics_log.h"

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host_fixture.h"

namespace {

using Event = std::array<std::string, 5>;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

unsigned Mode(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 0777;
}

const std::string kReplacement = "\xEF\xBF\xBD";

struct EventCase {
    Event sent;
    Event written;  // what a reader gets back
};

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
    ASSERT_EQ(lines.size(), std::size(kEvents));
    const std::vector<std::string> order = {"t",        "operationCode", "statisticsObject",
                                            "entrance", "tab",           "remark"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto line = nlohmann::ordered_json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(line.is_object());
        std::vector<std::string> keys;
        for (const auto& item : line.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, order);
        ASSERT_TRUE(line["t"].is_number_integer());
        EXPECT_GE(line["t"].get<int64_t>(), before);
        EXPECT_LE(line["t"].get<int64_t>(), after);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ(line[order[k + 1]].get<std::string>(), kEvents[i].written[k]);
    }
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(HostTest, OlderAnalyticsFileIsKeptAndTightened) {
    const auto file = WriteFile(AnalyticsLog::kFileName, "{\"t\":1}\n");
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
    AnalyticsLog log(dataDir() / "missing-folder" / AnalyticsLog::kFileName);
    EXPECT_FALSE(log.Append("bs_launch", "", "", "", ""));
    EXPECT_FALSE(log.Append("bs_enter", "", "", "", ""));
    EXPECT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
}

}  // namespace
