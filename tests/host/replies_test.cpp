#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/platform_to_game.h"
#include "host/desktop/cash_programme.h"
#include "host_fixture.h"
#include "host_installation.h"

namespace {

struct CashCase {
    const char* name;
    std::vector<std::string> scripted;
    bool offline;
    std::vector<std::string> replies;  // of requests in a row
};

const CashCase kCash[] = {
    {"InTurnRoundAndRound",
     {"1:0.35", "2:120", "3"},
     false,
     {"104:1:0.35", "104:2:120", "104:3", "104:1:0.35", "104:2:120"}},
    {"ScriptedRepliesWinOverOffline", {"4"}, true, {"104:4", "104:4"}},
    {"OfflineIsTheNetworkError", {}, true, {"104:0", "104:0", "104:0"}},
    // A budget of 2.00 a day: cash, chips every third time, the six cash amounts in turn, then
    // today's rewards are used up (the next 0.35 would pass it).
    {"NoneScriptedTheProgrammeAnswers",
     {},
     false,
     {"104:1:0.35", "104:2:120", "104:1:0.20", "104:1:0.50", "104:2:80", "104:1:0.15", "104:1:0.25",
      "104:2:200", "104:1:0.40", "104:3", "104:3"}},
};

class CashReplies : public HostTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(CashReplies, CycleInOrder) {
    HostSettings settings;
    settings.cashRewardReplies = GetParam().scripted;
    settings.offline = GetParam().offline;
    settings.dailyCashBudgetCents = 200;
    DesktopHost host(settings, dataDir() / "analytics.jsonl");
    std::vector<std::string> replies;
    for (size_t i = 0; i < GetParam().replies.size(); ++i) {
        ASSERT_TRUE(host.Call("GetCheckRewardBridge", {}).ok());
        for (auto& m : host.TakeMessages()) replies.push_back(m.method + " " + m.text);
    }
    std::vector<std::string> expected;
    for (const auto& r : GetParam().replies) expected.push_back("Response " + r);
    EXPECT_EQ(replies, expected);
}

// What the programme paid is kept in its file: the day's budget holds across runs, a new day
// refills it, the balance text grows, and a damaged file starts the programme afresh.
TEST_F(HostTest, TheProgrammeKeepsItsBudgetInItsFileAndRefillsItTheNextDay) {
    const auto file = dataDir() / CashProgramme::kFileName;
    std::string day = "2026-12-24";
    auto today = [&] { return day; };
    {
        CashProgramme p(file, 60, today);
        EXPECT_EQ(p.NextReward(), "1:0.35");
        EXPECT_EQ(p.NextReward(), "2:120");
    }
    CashProgramme again(file, 60, today);
    EXPECT_EQ(again.spentTodayCents(), 35);
    EXPECT_EQ(again.NextReward(), "1:0.20");
    EXPECT_EQ(again.NextReward(), "3") << "0.50 would pass the day's 0.60";
    day = "2026-12-25";
    EXPECT_EQ(again.NextReward(), "1:0.50");
    EXPECT_EQ(again.earnedCents(), 105);

    HostSettings settings;
    settings.cash = "12.40";
    DesktopHost host(settings, dataDir() / "analytics.jsonl", file);
    EXPECT_EQ(host.CashText(), "13.45");
    EXPECT_EQ(host.CashCents(), 1345);
    settings.cash = "lots";
    EXPECT_EQ(DesktopHost(settings, dataDir() / "a.jsonl", file).CashText(), "lots");

    // A file from before the cash turn was kept: three rewards were cash, chips, cash.
    std::ofstream(file) << R"({"day": "2026-12-25", "spentToday": 0, "earned": 55, "rewards": 3})";
    EXPECT_EQ(CashProgramme(file, 60, today).NextReward(), "1:0.50");

    std::ofstream(file) << "{\"day\": 3";
    CashProgramme fresh(file, 60, today);
    EXPECT_EQ(fresh.earnedCents(), 0);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("is unreadable"), std::string::npos) << problems.back();
    EXPECT_EQ(fresh.NextReward(), "1:0.35");
}

INSTANTIATE_TEST_SUITE_P(Scripts, CashReplies, ::testing::ValuesIn(kCash),
                         [](const auto& info) { return std::string(info.param.name); });

/// The host as the game gets it: installed, with its screen, its reply system and a receiver.
class InstalledHost : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        installation = std::make_unique<DesktopHostInstallation>();
        eng::World::Get().CreateObject("PlatformToGame")->AddComponent<PlatformToGame>();
        eng::Log::SetEnabled(true);
    }
    void TearDown() override {
        installation.reset();
        HostTest::TearDown();
    }
    std::unique_ptr<DesktopHostInstallation> installation;
};

TEST_F(InstalledHost, UserInfoAnswersOnTheNextFrameWithTheRealTime) {
    Frames(1);
    std::vector<std::string> payloads;
    const auto before = std::chrono::system_clock::now();
    GameToPlatform::GetCredits([&](const std::string& p) { payloads.push_back(p); });
    EXPECT_TRUE(payloads.empty()) << "never inside the call";
    Frames(1);
    const auto after = std::chrono::system_clock::now();
    ASSERT_EQ(payloads.size(), 1u);

    const auto info = nlohmann::json::parse(payloads[0], nullptr, false);
    ASSERT_TRUE(info.is_object()) << payloads[0];
    ASSERT_TRUE(info["timestamp"].is_number_integer()) << payloads[0];
    using std::chrono::milliseconds;
    const auto ms = [](auto t) {
        return std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count();
    };
    EXPECT_GE(info["timestamp"].get<int64_t>(), ms(before));
    EXPECT_LE(info["timestamp"].get<int64_t>(), ms(after));
    Frames(3);
    EXPECT_EQ(payloads.size(), 1u);
}

// The whole way from the game's call to its listener: the video's reply waits for real time
// even while the game is paused, and the listener hears "1" once.
TEST_F(InstalledHost, PausedGameStillGetsTheVideoReply) {
    eng::Time::SetTimeScale(0);
    std::vector<std::string> payloads;
    ASSERT_TRUE(GameToPlatform::WatchVideo([&](const std::string& p) { payloads.push_back(p); }));
    Frames(60 * 5 - 6);
    EXPECT_TRUE(payloads.empty());
    Frames(12);
    EXPECT_EQ(payloads, std::vector<std::string>{"1"});
    EXPECT_TRUE(GameToPlatform::WatchVideo([](const std::string&) {})) << "the next one may run";
}

}  // namespace
