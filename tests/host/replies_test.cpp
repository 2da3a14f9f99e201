#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/platform_to_game.h"
#include "host_fixture.h"
#include "host_installation.h"

namespace {

struct CashCase {
    const char* name;
    std::vector<std::string> scripted;
    std::vector<std::string> replies;  // of five requests in a row
};

const CashCase kCash[] = {
    {"InTurnRoundAndRound",
     {"1:0.35", "2:120", "3"},
     {"104:1:0.35", "104:2:120", "104:3", "104:1:0.35", "104:2:120"}},
    {"NoneScriptedIsTheNetworkError", {}, {"104:0", "104:0", "104:0", "104:0", "104:0"}},
};

class CashReplies : public HostTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(CashReplies, CycleInOrder) {
    HostSettings settings;
    settings.cashRewardReplies = GetParam().scripted;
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
