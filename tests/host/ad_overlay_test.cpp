#include <SDL_mixer.h>

#include <functional>
#include <set>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_counts.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "host/desktop/desktop_host_screen.h"
#include "host_fixture.h"

namespace {

/// The game beneath the overlay: counts the presses and keys it gets.
class GameInput : public eng::Component {
    ORB_COMPONENT(GameInput)
  public:
    int presses = 0, escapes = 0;
    void Update() override {
        presses += eng::Input::GetMouseButtonDown(0);
        escapes += eng::Input::GetKeyDown(eng::KeyCode::Escape);
    }
};

/// Presses the pointer at a point in reference pixels (720 x 1280) for the next frame.
void PressAt(float x, float y) {
    eng::Input::BeginFrame();
    eng::Input::PointerDown({x / 720.0f, y / 1280.0f});
}
void PressCloseButton() {
    const eng::Rect& b = DesktopHostScreen::kCloseButton;
    PressAt(b.x + b.w / 2, b.y + b.h / 2);
}

class AdTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        Start(HostSettings{});
        game = eng::World::Get().CreateObject("game")->AddComponent<GameInput>();
        // Ads run on real time: a game slowed to a crawl must not stretch them.
        eng::Time::SetTimeScale(0.1f);
    }
    void TearDown() override {
        Stop();
        HostTest::TearDown();
    }
    /// A host with these settings, its screen attached after the recorder's turn is set.
    void Start(HostSettings settings) {
        Stop();
        host = std::make_unique<DesktopHost>(std::move(settings), dataDir() / "analytics.jsonl");
        screen = std::make_unique<DesktopHostScreen>(*host);
        recorder = std::make_unique<MessageRecorder>(*host);
        screen->Attach();
        eng::World::Get().AddSystem(recorder.get());
    }
    void Stop() {
        if (recorder) eng::World::Get().RemoveSystem(recorder.get());
        screen.reset();
    }
    bool WatchVideo() { return std::get<bool>(host->Call("WatchVideoBridge", {}).value); }
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<DesktopHostScreen> screen;
    std::unique_ptr<MessageRecorder> recorder;
    GameInput* game = nullptr;
};

TEST_F(AdTest, VideoWatchedToTheEndRepliesOnceAfterFiveRealSeconds) {
    Frames(1);
    const double start = eng::Time::unscaledTime();
    ASSERT_TRUE(WatchVideo());
    EXPECT_TRUE(host->coversGame());
    EXPECT_FALSE(WatchVideo()) << "a second video while one shows";

    Frames(60 * 8);
    ASSERT_EQ(recorder->entries.size(), 1u);
    const auto& reply = recorder->entries[0];
    EXPECT_EQ(reply.method, "Response");
    EXPECT_EQ(reply.text, "103:1");
    EXPECT_GE(reply.at - start, AdOverlay::kVideoSeconds - 1e-4);
    EXPECT_LE(reply.at - start, AdOverlay::kVideoSeconds + 2.0 / 60);
    EXPECT_FALSE(host->coversGame());
}

struct CloseCase {
    const char* name;
    void (*close)();
};

const CloseCase kCloses[] = {
    {"CloseButton", PressCloseButton},
    {"BackKey",
     [] {
         eng::Input::BeginFrame();
         eng::Input::KeyDown(eng::KeyCode::Escape);
     }},
};

class AdClose : public AdTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing early says "not watched" once; the video's end must not answer again later, and the
// covered game never sees the press that closed it.
TEST_P(AdClose, ClosingEarlyRepliesNotWatchedOnce) {
    ASSERT_TRUE(WatchVideo());
    Frames(60 * 2);
    GetParam().close();
    Frames(1);
    EXPECT_FALSE(host->coversGame());
    Frames(60 * 6);

    ASSERT_EQ(recorder->entries.size(), 1u);
    EXPECT_EQ(recorder->entries[0].text, "103:0");
    EXPECT_EQ(game->presses + game->escapes, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, AdClose, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTest, CoveredGameGetsNoPointerOrKeys) {
    ASSERT_TRUE(WatchVideo());
    PressAt(360, 640);  // on the video, not on the close button
    Frames(1);
    EXPECT_EQ(game->presses, 0);
    EXPECT_TRUE(host->coversGame()) << "a press beside the button does not close";

    Frames(60 * 6);
    ASSERT_FALSE(host->coversGame());
    PressAt(360, 640);
    Frames(1);
    EXPECT_EQ(game->presses, 1) << "the game has its pointer back";
}

struct FullAdCase {
    int everyLevels;
    int level;
    bool shows;
};

class FullAd : public AdTest, public ::testing::WithParamInterface<FullAdCase> {};

// A video asked for over the ad fails at once with the failure reply, so the game's listener is
// freed; the ad itself never replies.
TEST_P(FullAd, ShowsForTwoRealSecondsWithoutButtonOrReply) {
    const FullAdCase& c = GetParam();
    HostSettings settings;
    settings.fullAdEveryLevels = c.everyLevels;
    Start(settings);

    ASSERT_TRUE(host->Call("PlayAdsBridge", {int32_t{c.level}}).ok());
    EXPECT_EQ(host->coversGame(), c.shows);
    if (!c.shows) return;
    EXPECT_FALSE(WatchVideo()) << "no video over a showing ad";

    PressCloseButton();  // there is no button: this closes nothing
    Frames(1);
    EXPECT_TRUE(host->coversGame());
    Frames(60 * 2 - 4);
    EXPECT_TRUE(host->coversGame()) << "gone before 2 s";
    Frames(6);
    EXPECT_FALSE(host->coversGame()) << "still there after 2 s";
    ASSERT_EQ(recorder->entries.size(), 1u);
    EXPECT_EQ(recorder->entries[0].text, "103:0");
    EXPECT_EQ(game->presses, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, FullAd,
                         ::testing::Values(FullAdCase{1, 3, true}, FullAdCase{2, 3, false},
                                           FullAdCase{2, 4, true}, FullAdCase{0, 4, false}));

}  // namespace

namespace {

// A desktop player sees no banner and no full-screen ad unless the host settings turn them on;
// rewarded videos are always there.
TEST_F(AdTest, NoBannerOrFullScreenAdByDefaultAndSettingsTurnThemOn) {
    ASSERT_TRUE(host->Call("SetBannerActiveBridge", {true}).ok());
    ASSERT_TRUE(host->Call("PlayAdsBridge", {int32_t{1}}).ok());
    EXPECT_FALSE(host->bannerVisible());
    EXPECT_FALSE(host->coversGame());
    EXPECT_TRUE(WatchVideo());
    EXPECT_TRUE(host->coversGame());

    HostSettings on;
    on.banner = true;
    on.fullAdEveryLevels = 1;
    Start(on);
    ASSERT_TRUE(host->Call("SetBannerActiveBridge", {true}).ok());
    EXPECT_TRUE(host->bannerVisible());
    ASSERT_TRUE(host->Call("SetBannerActiveBridge", {false}).ok());
    EXPECT_FALSE(host->bannerVisible());
    ASSERT_TRUE(host->Call("PlayAdsBridge", {int32_t{1}}).ok());
    EXPECT_TRUE(host->coversGame());
}

using SlotTest = AdTest;

bool Slot(DesktopHost& host) {
    return std::get<bool>(host.Call("ShowLuckyDogSlotBridge", {}).value);
}

// Frame by frame: a tick for every symbol the last reel passes while it spins, one stop per
// reel, and silence once they stand.
TEST(SlotOverlay, TicksWhileTheReelsTurnAndSoundsEachStopOnce) {
    SlotOverlay slot;
    ASSERT_TRUE(slot.Open());
    int ticks = 0, stops = 0, lateTicks = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        const SlotOverlay::Sounds sounds = slot.Update(1.0f / 60);
        ticks += sounds.tick;
        stops += sounds.stops;
        if (slot.stopped() && sounds.tick && sounds.stops == 0) ++lateTicks;
    }
    const int passed = static_cast<int>(SlotOverlay::kStops.back() * SlotOverlay::kSpeed);
    EXPECT_NEAR(ticks, passed, 1);
    EXPECT_EQ(stops, 3);
    EXPECT_EQ(lateTicks, 0);
    EXPECT_EQ(slot.Update(1).stops, 0) << "closed: nothing more";
}

TEST(SlotOverlay, ReelsStopInTurnOnTheirResultsAndTheScreenClosesItselfLater) {
    SlotOverlay slot;
    ASSERT_TRUE(slot.Open());
    EXPECT_FALSE(slot.Open()) << "one at a time";
    slot.Update(1.0f);
    EXPECT_GT(slot.position(0), slot.result(0)) << "still spinning";
    EXPECT_STREQ(slot.resultText(), "");
    slot.Close();
    EXPECT_TRUE(slot.visible()) << "no closing while the reels turn";
    slot.Update(0.3f);  // 1.3 s: the first reel stands, the others turn
    EXPECT_FLOAT_EQ(slot.position(0), slot.result(0));
    EXPECT_GT(slot.position(2), slot.result(2));
    slot.Update(1.0f);
    ASSERT_TRUE(slot.stopped());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(slot.position(i), slot.result(i));
    EXPECT_STRNE(slot.resultText(), "");
    EXPECT_EQ(slot.secondsLeft(), 3);
    slot.Update(SlotOverlay::kResultSeconds);
    EXPECT_FALSE(slot.visible()) << "back to the game by itself";

    // Over many spins every symbol comes up and wins happen now and then.
    int wins = 0, seen = 0;
    for (int n = 0; n < 200; ++n) {
        slot.Open();
        slot.Update(3);
        seen |= 1 << slot.result(0);
        wins += std::string(slot.resultText()) != "SO CLOSE!";
        slot.Close();
    }
    EXPECT_EQ(seen, (1 << SlotOverlay::kSymbolCount) - 1);
    EXPECT_GT(wins, 20);
    EXPECT_LT(wins, 180);
}

TEST_F(SlotTest, TheSlotScreenCoversTheGameAndItsCloseButtonWorksOnceTheReelsStand) {
    ASSERT_TRUE(Slot(*host));
    EXPECT_FALSE(Slot(*host)) << "refused while it shows";
    EXPECT_TRUE(host->coversGame());
    PressCloseButton();
    Frames(1);
    EXPECT_TRUE(host->slot().visible()) << "the reels still turn";
    EXPECT_EQ(game->presses, 0) << "the game gets nothing";
    Frames(150);  // 2.5 s of real time
    PressCloseButton();
    Frames(1);
    EXPECT_FALSE(host->coversGame());
    EXPECT_TRUE(WatchVideo()) << "an ad may show again";
    EXPECT_FALSE(Slot(*host)) << "not over an ad";
}

TEST_F(SlotTest, TheProgrammePageShowsWithoutAnAddressAndGoesWithItsButtonOrBack) {
    ASSERT_TRUE(host->Call("ShowLuckyDogDetailBridge", {}).ok());
    EXPECT_TRUE(host->detailShown());
    const eng::Rect& b = DesktopHostScreen::kDetailButton;
    PressAt(b.x + b.w / 2, b.y + b.h / 2);
    Frames(1);
    EXPECT_FALSE(host->detailShown());
    host->Call("ShowLuckyDogDetailBridge", {});
    eng::Input::BeginFrame();
    eng::Input::KeyDown(eng::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(host->detailShown());
    EXPECT_EQ(game->escapes, 0);
}

// A win on the slot screen pays its bonus once, as the reels stand; the reward that follows
// shows it on top of what is due. A spin that wins nothing pays nothing.
TEST_F(SlotTest, ASlotWinPaysItsBonusOnceAndTheNextRewardShowsIt) {
    int wins = 0, losses = 0;
    for (int spin = 0; spin < 40 && (wins == 0 || losses == 0); ++spin) {
        const int64_t before = host->programme().earnedCents();
        ASSERT_TRUE(Slot(*host));
        Frames(60 * 6);  // the reels stand, the result shows, the screen goes
        ASSERT_FALSE(host->coversGame());
        const int bonus = host->slot().bonusCents();
        EXPECT_EQ(host->programme().earnedCents(), before + bonus);
        if (bonus == 0) {
            ++losses;
            continue;
        }
        ++wins;
        const int64_t due = host->programme().earnedCents();
        ASSERT_TRUE(host->Call("GetCheckRewardBridge", {}).ok());
        const auto messages = host->TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        const int64_t paid = host->programme().earnedCents() - due;
        EXPECT_EQ(messages[0].text, "104:1:" + CashProgramme::Dollars(bonus + paid))
            << "the bonus with the cash that was due";
        Frames(1);
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

TEST(SlotOverlay, TheBonusFollowsTheResultAndIsTakenOnce) {
    SlotOverlay slot;
    std::set<std::string> seen;
    for (int n = 0; n < 300; ++n) {
        slot.Open();
        EXPECT_EQ(slot.TakeBonus(), 0) << "nothing before the reels stand";
        slot.Update(6);  // gone by itself: the bonus still counts
        ASSERT_FALSE(slot.visible());
        const int bonus = slot.bonusCents();
        EXPECT_EQ(slot.TakeBonus(), bonus);
        EXPECT_EQ(slot.TakeBonus(), 0) << "once a spin";
        const bool first = slot.result(0) == slot.result(1),
                   last = slot.result(1) == slot.result(2);
        const int want = first && last ? (slot.result(0) == SlotOverlay::Seven ? 100 : 25)
                         : first || last || slot.result(0) == slot.result(2) ? 10
                                                                             : 0;
        EXPECT_EQ(bonus, want);
        seen.insert(std::to_string(bonus));
    }
    EXPECT_TRUE(seen.contains("0") && seen.contains("10") && seen.contains("25"));
}

// CASH OUT on the home screen: without an address the desktop shows its own cash-out screen
// (the balance against the amount it pays out from), which its button, the x or back closes.
TEST_F(SlotTest, CashOutShowsTheDesktopsOwnScreenWithoutAnAddress) {
    ASSERT_TRUE(host->Call("GetCheckViewBridge", {}).ok());
    EXPECT_TRUE(host->cashOutShown());
    EXPECT_TRUE(host->coversGame());
    EXPECT_FALSE(Slot(*host)) << "not over another screen";
    const eng::Rect& b = DesktopHostScreen::kDetailButton;
    PressAt(b.x + b.w / 2, b.y + b.h / 2);
    Frames(1);
    EXPECT_FALSE(host->cashOutShown());
    EXPECT_EQ(game->presses, 0);
    host->Call("GetCheckViewBridge", {});
    eng::Input::BeginFrame();
    eng::Input::KeyDown(eng::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(host->cashOutShown());
    EXPECT_EQ(game->escapes, 0);
}

// The slot's reel ticks and stops are the run's sounds like any other (counted for the report)
// and effects like any other: with the effects switched off they sound at volume 0.
TEST_F(AdTest, TheSlotsSoundsAreCountedAndTheEffectsSwitchSilencesThem) {
    auto spin = [&](const std::function<void()>& eachFrame) {
        host->CloseSlot();
        ASSERT_TRUE(std::get<bool>(host->Call("ShowLuckyDogSlotBridge", {}).value));
        for (int frame = 0; frame < 60 * 3; ++frame) {
            Frames(1);
            eachFrame();
        }
    };
    spin([] {});
    const int64_t ticks = eng::SoundCounts::Of("spin_tick");
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(eng::SoundCounts::Of("spin_stop"), 3) << "one for each reel";

    eng::AudioDevice::ForceSilent(false);
    if (!eng::AudioDevice::Open()) GTEST_SKIP() << "no audio device, not even SDL's dummy";
    eng::AudioDevice::SetGroupMuted(eng::AudioGroup::Effects, true);
    int heard = 0, sounding = 0;
    spin([&] {
        for (int c = eng::AudioDevice::kMusicVoices; c < Mix_AllocateChannels(-1); ++c) {
            if (!Mix_Playing(c)) continue;
            ++sounding;
            if (Mix_Volume(c, -1) > 0) ++heard;
        }
    });
    EXPECT_GT(sounding, 0);
    EXPECT_EQ(heard, 0);
    EXPECT_GT(eng::SoundCounts::Of("spin_tick"), ticks) << "silenced, they still count";
    eng::AudioDevice::Close();
}

}  // namespace
