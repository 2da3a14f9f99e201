// Start-up: the splash screen's three conditions, the credits' retries, the first install and
// the sound switch; and a fresh install's way to the first level.
#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/config/config_mgr.h"
#include "game/core/desktop_prefs.h"
#include "game/screens/loading_mgr.h"
#include "game/screens/splash_view.h"
#include "game/session/device_switches.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

const std::string kCredits = R"(106:{"timestamp":1798000000000,"cash":"0.00"})";

// Two of the three conditions for entering have helpers here; the third, the tick, is toggled in
// the tests through boxClick().
class StartUpTest : public ScreenTest {
  protected:
    static SplashView* Splash() { return SplashView::Instance(); }
    static bool InLoading() { return eng::World::Get().sceneName() == "Loading"; }
    /// The account data and the currency rate arrive.
    void TimeArrives() {
        // The credits go first: the request for the rate (GetMidValue) goes out only once a
        // readable 106 answer has come in.
        Reply(kCredits);
        Reply("107:1");
    }
    /// The bar runs out (15 s with the cash-reward programme off).
    static void BarRunsOut() { Seconds(SplashView::kLoadingSecondsOff + 0.2f); }
};

TEST_F(StartUpTest, FreshInstallReachesTheFirstLevelWithItsStartingNumbers) {
    Load("Loading");
    // Logging decides the starting coins: with it on, FirstInstallSetUp() gives kDebugCoins, while
    // the check below expects InitialUserCoins().
    eng::Log::SetEnabled(false);  // a release build
    // No click on the box is needed, since it starts ticked; the time and the bar are the two
    // conditions left.
    TimeArrives();
    BarRunsOut();
    Frames(1);
    ASSERT_EQ(eng::World::Get().sceneName(), "menu");
    EXPECT_EQ(host->CallCount("EnterGameBridge"), 1);
    EXPECT_EQ(Events("bs_welcome", "*", "15"), 1);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 1);
    const GlobalCfg* global = ConfigMgr::Instance().Global();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins), global->InitialUserCoins());
    for (const SavedKeys::IntKey* price :
         {&SavedKeys::kPSpeed, &SavedKeys::kPPower, &SavedKeys::kPCoins}) {
        EXPECT_EQ(SavedKeys::Get(*price), global->InitialUpgradeCoins()) << price->name;
    }

    Seconds(2);
    Tap(Object("Canvas/btn_start"));
    Seconds(1);
    ASSERT_EQ(eng::World::Get().sceneName(), "main");
    LevelGenerator* level = LevelGenerator::instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->initialLevel, 1);
    EXPECT_EQ(level->harderStatusLevel, 11);
    EXPECT_EQ(level->harderStatusBalls, 2);
    EXPECT_EQ(level->level_left->text(), "LEVEL 1");
    EXPECT_EQ(level->level_right->text(), "2");
}

// Bar, server time and tick, in every order: only the last of the three enters the game.
TEST_F(StartUpTest, EntersOnlyOnceTheBarTheTimeAndTheTickAreAllThere) {
    enum Event { kBar, kTime, kTick };
    // Has to start in ascending order (0, 1, 2): next_permutation() returns false on wrapping
    // round to the sorted order, so this start gives all six orders and a later one would skip
    // some.
    std::array<Event, 3> order{kBar, kTime, kTick};
    do {
        // The trace is three digits, so "201" means tick, bar, time.
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]));
        // GoogleTest sets the fixture up once per test, so each order gets its own world and host
        // by hand; the EnterGameBridge count has to start from 0 again. The closing TearDown() is
        // GoogleTest's own.
        TearDown();
        SetUp();
        Load("Loading");
        Splash()->boxClick();  // the template's tick starts on; the player takes it off
        ASSERT_FALSE(Splash()->ticked());
        EXPECT_EQ(UIMgr::GetView<Toast>()->m_message, SplashView::kTermsToast);
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == kBar) BarRunsOut();
            if (order[i] == kTime) TimeArrives();
            if (order[i] == kTick) Splash()->boxClick();
            // Without a frame between the events, an entry made too early would go unseen.
            Frames(1);
            if (i + 1 < order.size()) {
                ASSERT_TRUE(InLoading()) << "entered after event " << i;
                EXPECT_EQ(host->CallCount("EnterGameBridge"), 0);
            }
        }
        EXPECT_EQ(eng::World::Get().sceneName(), "menu");
        EXPECT_EQ(host->CallCount("EnterGameBridge"), 1);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(StartUpTest, AnUntickedBoxHoldsTheEntryAndEveryUntickShowsTheToast) {
    Load("Loading");
    Splash()->boxClick();
    TimeArrives();
    BarRunsOut();
    // Time and bar are in by now, so the missing tick alone holds the entry, and five more seconds
    // do not wear it down.
    Seconds(5);
    EXPECT_TRUE(InLoading());
    Splash()->boxClick();  // tick: no toast
    UIMgr::GetView<Toast>()->m_message.clear();
    Frames(1);
    EXPECT_EQ(eng::World::Get().sceneName(), "menu");
    EXPECT_TRUE(UIMgr::GetView<Toast>()->m_message.empty());
}

// An answer without a readable server time is asked again a second later, without limit.
TEST_F(StartUpTest, UnreadableCreditsAreAskedAgainEverySecond) {
    Load("Loading");
    // Loading the scene asks once by itself; asked counts on from there, reaching 6 after the five
    // bad replies.
    ASSERT_EQ(host->CallCount("GetUserInfo"), 1);
    int asked = 1;
    for (const char* reply : {"106:", "106:{not json", "106:{}", R"(106:{"timestamp":"soon"})",
                              R"(106:{"timestamp":-5})"}) {
        SCOPED_TRACE(reply);
        Reply(reply);
        // 0.9 s and then 0.2 s bracket the one-second wait: no new request at 0.9, exactly one by
        // 1.1.
        Seconds(0.9f);
        EXPECT_EQ(host->CallCount("GetUserInfo"), asked);
        Seconds(0.2f);
        EXPECT_EQ(host->CallCount("GetUserInfo"), ++asked);
    }
    EXPECT_EQ(host->CallCount("GetMidValue"), 0);
    Reply(kCredits);
    EXPECT_EQ(host->CallCount("GetMidValue"), 1);
    Reply("107:1");
    EXPECT_TRUE(Splash()->isTimeGet);
    EXPECT_FLOAT_EQ(UIMgr::Instance()->dealayTime, 2);
}

// The first install: coins by the mode, the first background and cannon worn; a later start
// leaves everything as it is.
TEST_F(StartUpTest, TheFirstInstallSetsTheStartingInventoryOnce) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        TearDown();
        SetUp();
        // The tables are read anew after the reset: a row of the last start is gone.
        const GlobalCfg* global = ConfigMgr::Instance().Global();
        ASSERT_NE(global, nullptr);
        eng::Log::SetEnabled(debug);
        LoadingMgr::FirstInstallSetUp();
        PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins),
                  debug ? LoadingMgr::kDebugCoins : global->InitialUserCoins());
        EXPECT_EQ(prefs.VersionCodeForFirstInstall(), 7);
        EXPECT_EQ(prefs.CurBackGround(), 0);
        EXPECT_EQ(prefs.CurCannon(), 0);
        EXPECT_EQ(prefs.GetBackGroundState(0), EBackGroundState::UnLocked);
        EXPECT_EQ(prefs.GetCannonState(0), ECannonState::UnLocked);

        SavedKeys::Set(SavedKeys::kAmountOfCoins, 5);
        prefs.SetCurCannon(3);
        host->Answer("GetVersionCodeBridge", int32_t{9});
        LoadingMgr::FirstInstallSetUp();
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins), 5);
        EXPECT_EQ(prefs.CurCannon(), 3);
        EXPECT_EQ(prefs.VersionCodeForFirstInstall(), 7);
    }
    // A save whose version entry cannot be read (damaged, or no cipher key in this run) is
    // still a player's: nothing of theirs is replaced.
    for (const bool cipher : {true, false}) {
        SCOPED_TRACE(cipher ? "damaged entry" : "no cipher");
        eng::PlayerPrefs::SetString(PlayerPrefsMgr::StoredKey("version_code_for_first_install"),
                                    "%% damaged");
        SavedKeys::Set(SavedKeys::kAmountOfCoins, 4321);
        ProcessTest::Restart();
        if (!cipher) PlayerPrefsMgr::SetSettings(std::nullopt);
        LoadingMgr::FirstInstallSetUp();
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins), 4321);
        EXPECT_EQ(PlayerPrefsMgr::Instance().VersionCodeForFirstInstall(), -1);
    }
}

// "Sound" is the effects' switch from the splash on. A save from before that, with sound off,
// had its music silenced too: it keeps its silence once, through the music's own volume.
TEST_F(StartUpTest, SoundOffMutesTheEffectsFromTheSplashOnAndAnOlderSaveKeepsItsSilence) {
    const struct {
        const char* what;
        int sound;     // -1: never saved
        bool settled;  // saved since "Sound" meant the effects only
        float music;   // the saved music volume, -1: never saved
        float musicAfter;
    } cases[] = {
        {"a fresh install", -1, false, -1, 1.0f},
        {"an older save with sound on", 0, false, 0.7f, 0.7f},
        {"an older save with sound off", 1, false, 0.7f, 0.0f},
        {"an older save with sound off, music never set", 1, false, -1, 0.0f},
        {"a newer save with sound off", 1, true, 0.7f, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.sound >= 0) SavedKeys::Set(SavedKeys::kSound, c.sound);
        if (c.settled) SavedKeys::Set(SavedKeys::kSoundIsEffects, 1);
        if (c.music >= 0) DesktopPrefs::SetMusicVolume(c.music);
        Load("Loading");
        EXPECT_EQ(eng::AudioDevice::groupMuted(eng::AudioGroup::Effects), c.sound == 1);
        EXPECT_FALSE(eng::AudioDevice::groupMuted(eng::AudioGroup::Music));
        EXPECT_FLOAT_EQ(eng::AudioDevice::groupVolume(eng::AudioGroup::Music), c.musicAfter);
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kSoundIsEffects), 1);
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kSound), std::max(c.sound, 0)) << "the switch is kept";
        // Only once: the music turned up again stays up at the next start.
        DesktopPrefs::SetMusicVolume(0.4f);
        DeviceSwitches::ApplySaved();
        EXPECT_FLOAT_EQ(DesktopPrefs::MusicVolume(), 0.4f);
    }
}

TEST_F(StartUpTest, TheHostsAnswersSetTheCurveTheSwitchAndTheBarTime) {
    // The answers must be in place before Load(), which asks for them. variable_a comes as text
    // and the other two as numbers, and both forms have to parse.
    host->Answer("GetLevelTargetABBridge",
                 std::string(R"({"variable_a":"1.5","variable_b":3,"variable_c":1})"));
    host->Answer("GetLuckyDogSwitchBridge", true);
    Load("Loading");
    EXPECT_FLOAT_EQ(GameModel::Instance().Variable_a(), 1.5f);
    EXPECT_FLOAT_EQ(GameModel::Instance().Variable_b(), 3);
    EXPECT_FLOAT_EQ(GameModel::Instance().Variable_c(), 1);
    EXPECT_TRUE(GameModel::Instance().IsOpenLuckyDogSystem());
    // The switch picks the bar time: kLoadingSecondsOn when the host answers true, in place of the
    // kLoadingSecondsOff that BarRunsOut() waits for.
    EXPECT_FLOAT_EQ(Splash()->loadingDuration, SplashView::kLoadingSecondsOn);
    EXPECT_TRUE(Splash()->lb_des->gameObject()->activeSelf());
}

}  // namespace
