// The two skills: earning charges by video on the home screen (with the cooldown per skill),
// spending them in the arena, and the countdowns that outlive a scene change.
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/time_mgr.h"
#include "game/ui/timer_text.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

class SkillsTest : public ScreenTest {
  protected:
    static PlayerPrefsMgr& Prefs() { return PlayerPrefsMgr::Instance(); }
    static GameModel& Model() { return GameModel::Instance(); }

    /// The arena with these charges.
    static LevelGenerator* Arena(int scattering, int frozen) {
        Prefs().SetScatteringProps(scattering);
        Prefs().SetFrozenProps(frozen);
        Load("main");
        Frames(1);
        return LevelGenerator::instance();
    }
    static bool Active(eng::GameObject* object) { return object && object->activeSelf(); }
    static bool Frozen(const LevelGenerator* level) {
        return Active(level->snow_effect) && Active(level->freeze) && !Active(level->unFreeze);
    }
    static bool Released(const LevelGenerator* level) {
        return !Active(level->snow_effect) && !Active(level->freeze) && Active(level->unFreeze);
    }
    /// The video button of the selected skill tab.
    static eng::GameObject* VideoButton() {
        return GameManager::instace()->skills.upGradeProPosBtn->gameObject();
    }
    static eng::GameObject* Cover() { return VideoButton()->Find("img_cover"); }
};

TEST_F(SkillsTest, TheArenaShowsOnlyTheButtonsThatHaveChargesAndTheTouchAreaWithThem) {
    const struct {
        int scattering, frozen;
        bool showScattering, showFrozen;
    } cases[] = {
        {0, 0, false, false}, {2, 0, true, false}, {0, 1, false, true}, {3, 4, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scattering) + " and " + std::to_string(c.frozen));
        LevelGenerator* level = Arena(c.scattering, c.frozen);
        ASSERT_NE(level, nullptr);
        // The label's parent is what gets hidden, so the count disappears together with its
        // button.
        EXPECT_EQ(Active(level->lb_ScatteringProps->gameObject()->parent()), c.showScattering);
        EXPECT_EQ(Active(level->lb_FrozenProps->gameObject()->parent()), c.showFrozen);
        EXPECT_EQ(Active(level->uiblank), c.showScattering || c.showFrozen);
        if (c.showScattering) {
            EXPECT_EQ(level->lb_ScatteringProps->text(), std::to_string(c.scattering));
        }
        if (c.showFrozen) {
            EXPECT_EQ(level->lb_FrozenProps->text(), std::to_string(c.frozen));
        }
    }
}

// Three charges in a row give 45 s with one countdown (two would halve the time).
TEST_F(SkillsTest, ThreeFrozenChargesInARowGiveFortyFiveSecondsWithOneCountdown) {
    LevelGenerator* level = Arena(0, 3);
    Tap(level->btn_FrozenProps->gameObject());
    // Kept to compare later: further charges must add time to the running countdown and not start
    // a second one.
    const eng::RoutineHandle first = UIMgr::Instance()->routine2;
    EXPECT_TRUE(Frozen(level));
    level->Props2();
    level->Props2();
    EXPECT_EQ(UIMgr::Instance()->routine2, first);
    // 3 charges of 15 s each, with no time passed between them.
    EXPECT_EQ(Model().FrozenProps_t(), 45);
    EXPECT_EQ(Prefs().FrozenProps(), 0);
    EXPECT_FALSE(Active(level->lb_FrozenProps->gameObject()->parent()));
    EXPECT_FALSE(Active(level->uiblank));
    level->Props2();  // none left: nothing happens
    EXPECT_EQ(Model().FrozenProps_t(), 45);
    // Three events for four calls: the press without a charge is not reported.
    EXPECT_EQ(Events("bs_props_click", "*", "2"), 3);
    EXPECT_EQ(RunStats::Get().skillChargesSpent, 3);
    // The extra 0.2 s puts the check clearly after the 30th tick, so 45 - 30 = 15 remain.
    Seconds(30.2f);
    EXPECT_EQ(Model().FrozenProps_t(), 15);
    EXPECT_TRUE(Frozen(level));
    Seconds(15);
    EXPECT_EQ(Model().FrozenProps_t(), 0);
    EXPECT_TRUE(Released(level));
}

// A freeze goes on while the player is at home; the next arena shows it at once and it ends on
// time.
TEST_F(SkillsTest, AFreezeStartedBeforeGoingHomeGoesOnInTheNextArenaAndEndsOnTime) {
    Arena(0, 1)->Props2();
    Seconds(5.1f);
    Load("menu");
    Seconds(3);
    // 15 s less the 5 in the arena and the 3 at home.
    EXPECT_EQ(Model().FrozenProps_t(), 7);
    // Loaded with no charges, so the freeze can only come from the remaining time in the model.
    LevelGenerator* level = Arena(0, 0);
    EXPECT_TRUE(Frozen(level));
    // About 14.6 s after the start the freeze must still hold; one second later, at 15.6, it must
    // be over.
    Seconds(6.5f);
    EXPECT_TRUE(Frozen(level));
    Seconds(1);
    EXPECT_EQ(Model().FrozenProps_t(), 0);
    EXPECT_TRUE(Released(level));
}

TEST_F(SkillsTest, ScatteringLastsFifteenSecondsAChargeAndSurvivesASceneChange) {
    LevelGenerator* level = Arena(2, 0);
    Tap(level->btn_ScatteringProps->gameObject());
    EXPECT_EQ(Model().ScatteringProps_t(), 15);
    EXPECT_EQ(level->lb_ScatteringProps->text(), "1");
    Seconds(10.1f);
    level->Props1();
    // 10 of the first 15 seconds are gone, so the second charge makes 5 + 15 = 20.
    EXPECT_EQ(Model().ScatteringProps_t(), 20);
    Load("menu");
    Seconds(19);
    EXPECT_EQ(Model().ScatteringProps_t(), 1);
    Seconds(1.1f);
    EXPECT_EQ(Model().ScatteringProps_t(), 0);
}

// The countdowns write a line a second: the game's own progress, at debug level only.
TEST_F(SkillsTest, TheCountdownsLineASecondIsADebugLineNotAnError) {
    LevelGenerator* level = Arena(1, 1);
    eng::Log::SetEnabled(true);  // the scene's receiver turned the debug lines off
    level->Props1();
    level->Props2();
    Seconds(3.1f);
    for (const char* line :
         {"GameModel.Instance.ScatteringProps_t:12", "GameModel.Instance.FrozenProps_t:12"}) {
        EXPECT_TRUE(Logged(line)) << line;
        for (const auto& error : errors) EXPECT_EQ(error.find(line), std::string::npos) << error;
    }
}

// A video moment ahead of the clock (set back, or not synced yet) is a whole rest from now:
// neither a free video nor a wait longer than a rest.
TEST_F(SkillsTest, AVideoMomentAheadOfTheClockRestsTheButtonTwoMinutesAtMost) {
    const struct {
        int videoAgo;  // seconds before now; negative: ahead of the clock
        int left;
    } cases[] = {{-86400, 120}, {-5, 120}, {0, 120}, {30, 90}, {119, 1}, {120, 0}, {4000, 0}};
    const DateTime now = TimeUtil::Make(2030, 3, 4, 12);
    TimeMgr::SetDeviceClock([&] { return now; });
    TimeMgr::Instance().SyncTime(now);
    EXPECT_EQ(SkillTabs::VideoCooldownLeft(4), 0) << "no video yet";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.videoAgo);
        TimeMgr::SetDeviceClock([&] { return now - std::chrono::seconds(c.videoAgo); });
        TimeMgr::Instance().SyncTime(now);
        Prefs().SetRetryTime(4);
        TimeMgr::SetDeviceClock([&] { return now; });
        TimeMgr::Instance().SyncTime(now);
        EXPECT_EQ(SkillTabs::VideoCooldownLeft(4), c.left);
    }
    TimeMgr::SetDeviceClock({});
}

// A video at t rests that skill's button until t + 120 s; the other skill's stays usable.
TEST_F(SkillsTest, AVideoRestsThatSkillsButtonForTwoMinutesAndLeavesTheOtherUsable) {
    Load("menu");
    Frames(2);
    GameManager* gm = GameManager::instace();
    Tap(Object("Canvas/downMenuBar/Tabs/tab_scattering"));
    EXPECT_EQ(gm->upgrades.curType, 4);
    EXPECT_TRUE(Active(VideoButton()));
    EXPECT_FALSE(Active(gm->upgrades.upGradeBtn->gameObject()));
    EXPECT_TRUE(Active(gm->upgrades.scatteringData));
    EXPECT_FALSE(Active(Cover()));
    Tap(VideoButton());
    EXPECT_EQ(host->CallCount("WatchVideoBridge"), 1);
    EXPECT_EQ(Events("bs_video_trigger", "*", "2"), 1);
    Reply("103:1");
    EXPECT_EQ(Prefs().ScatteringProps(), 1);
    EXPECT_EQ(gm->skills.lb_ScatteringCount->text(), "1 owned");
    EXPECT_EQ(Events("bs_video_show", "*", "2"), 1);
    EXPECT_TRUE(Active(Cover()));
    EXPECT_TRUE(Active(gm->skills.timerText->gameObject()));
    Frames(2);
    EXPECT_EQ(gm->skills.timerText->GetComponent<eng::Text>()->text(), "02:00");
    Tap(VideoButton());
    EXPECT_EQ(host->CallCount("WatchVideoBridge"), 1);  // resting: no video

    Tap(Object("Canvas/downMenuBar/Tabs/tab_frozen"));
    EXPECT_FALSE(Active(Cover()));
    Tap(VideoButton());
    EXPECT_EQ(host->CallCount("WatchVideoBridge"), 2);
    Reply("103:1");
    EXPECT_EQ(Prefs().FrozenProps(), 1);
    EXPECT_EQ(Prefs().ScatteringProps(), 1);

    Tap(Object("Canvas/downMenuBar/Tabs/tab_scattering"));
    EXPECT_TRUE(Active(Cover()));
    Seconds(110);
    Tap(Object("Canvas/downMenuBar/Tabs/tab_scattering"));
    EXPECT_TRUE(Active(Cover()));
    Seconds(12);
    EXPECT_FALSE(Active(Cover()));
    Tap(VideoButton());
    EXPECT_EQ(host->CallCount("WatchVideoBridge"), 3);
    EXPECT_EQ(RunStats::Get().skillVideosWatched, 2);
}

TEST_F(SkillsTest, AVideoThatWasNotWatchedToTheEndSaysTryAgainAndGrantsNothing) {
    Load("menu");
    Frames(2);
    Tap(Object("Canvas/downMenuBar/Tabs/tab_frozen"));
    // Not finished, a negative code and a text that is no number all count as not watched.
    for (const char* reply : {"103:0", "103:-1", "103:yes"}) {
        SCOPED_TRACE(reply);
        Tap(VideoButton());
        Reply(reply);
        EXPECT_EQ(UIMgr::GetView<Toast>()->m_message, "Try again");
        EXPECT_EQ(Prefs().FrozenProps(), 0);
        // A failed video starts no rest period; with the cover on, the next round's tap would be
        // refused.
        EXPECT_FALSE(Active(Cover()));
    }
}

}  // namespace
