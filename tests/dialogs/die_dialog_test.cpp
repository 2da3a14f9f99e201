// The defeat dialog in the running arena: revive through the rewarded video, the failed and
// garbled replies, the ten-second countdown, the hint and the delayed give-up button.
#include "game/screens/die_dialog.h"

#include <cmath>
#include <filesystem>

#include "dialogs_fixture.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/arena/enemies.h"
#include "game/arena/generate_enemies.h"
#include "game/arena/player.h"
#include "game/bridge/game_to_platform.h"
#include "game/screens/natual_reward_dialog.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "host/desktop/desktop_host.h"

namespace {

// Adds the defeat itself and the dialog's two buttons. The buttons are looked up through Die() at
// each call, so no pointer is kept across a scene load.
class DieDialogTest : public DialogTest {
  protected:
    /// A ball touched the cannon: the game manager ends the run.
    void Defeat() {
        // Ending the run directly needs no ball, so this also works in an arena loaded without
        // spawning. The 20 frames after it are a third of a second, which the countdown test has
        // to include in its sums.
        GameManager::instace()->GameOver();
        Frames(20);  // the pop is over
    }
    eng::GameObject* ReviveButton() { return Die()->Find("Panel/btn_watchVideo"); }
    eng::GameObject* GiveUpButton() { return Die()->btn_giveup->gameObject(); }
    // A missing player counts as off, so the check can be made without a null test at the caller.
    static bool CannonOn() { return Player::instance() && Player::instance()->enabled(); }
};

// Walks the whole revive with spawning on, since both ends of the test need balls: some to be
// cleared by the defeat and a new one after the reply.
TEST_F(DieDialogTest, ReviveKeepsScoreAndLevelAndBringsANewBall) {
    ASSERT_NO_FATAL_FAILURE(LoadArena());
    Seconds(1);
    ASSERT_FALSE(Enemies::Active().empty());
    GameManager* gm = GameManager::instace();
    gm->score = 7;
    // The frame lets the level strip take up the new score. The fill read next is the reference
    // for the dialog's slider and for the strip after the revive.
    Frames(1);
    const float progress = LevelGenerator::instance()->content->fillAmount;
    ASSERT_GT(progress, 0);
    const int level = LevelGenerator::instance()->initialLevel;

    Defeat();
    ASSERT_EQ(ui->currentView(), Die());
    EXPECT_FALSE(CannonOn());
    EXPECT_FALSE(gm->pause->activeSelf());
    EXPECT_FALSE(LevelGenerator::instance()->level_status->activeSelf());
    EXPECT_EQ(Die()->lb_score->text(), "7");
    EXPECT_EQ(Die()->level_left_text->text(), "LEVEL 1");
    EXPECT_FLOAT_EQ(Die()->img_valueSlider->fillAmount, progress);
    EXPECT_EQ(Events("bs_continue_show"), 1);
    Seconds(2);  // the clearing object takes the balls away
    // The arena has to be empty at this point, or the ball found at the end could be an old one
    // that survived the defeat.
    EXPECT_TRUE(Enemies::Active().empty());

    Tap(ReviveButton());
    EXPECT_TRUE(Logged("看视频"));
    EXPECT_EQ(Events("bs_continue_click", "1"), 1);
    EXPECT_EQ(Events("bs_video_trigger", "1"), 1);
    EXPECT_EQ(host->CallCount("WatchVideoBridge"), 1);

    // The part before the colon names the video reply and the 1 after it means success; the
    // failed-video test covers the other payloads.
    Reply("103:1");
    EXPECT_TRUE(Logged("看视频成功了"));
    EXPECT_EQ(Events("bs_video_show", "1"), 1);
    // The clearing object must be off as soon as the reply is handled, before the dialog has
    // finished closing, or it would go on taking away new balls.
    EXPECT_FALSE(gm->destroyAllBalls->activeSelf());
    Seconds(0.3f);  // the closing pop
    EXPECT_EQ(ui->currentView(), nullptr);
    EXPECT_FALSE(Die()->gameObject()->activeSelf());
    EXPECT_TRUE(CannonOn());
    EXPECT_TRUE(gm->pause->activeSelf());
    EXPECT_TRUE(LevelGenerator::instance()->level_status->activeSelf());
    EXPECT_EQ(gm->score, 7);
    EXPECT_EQ(LevelGenerator::instance()->initialLevel, level);
    EXPECT_FLOAT_EQ(LevelGenerator::instance()->content->fillAmount, progress);
    Seconds(0.5f);
    EXPECT_FALSE(Enemies::Active().empty()) << "a new ball comes after the revive";
}

// Bullets already in flight when a ball touches the cannon can still reach the level's target.
// The defeat is answered first, with no level-pass dialog over it (which would leave the defeat
// on screen, unanswered, under a run going on); a revive then passes the level on the kept score,
// a give-up leaves it to be played again.
TEST_F(DieDialogTest, ATargetReachedAfterTheDefeatPassesTheLevelOnlyAfterARevive) {
    for (bool revive : {true, false}) {
        SCOPED_TRACE(revive);
        ASSERT_NO_FATAL_FAILURE(LoadArena(false));
        GameManager* gm = GameManager::instace();
        LevelGenerator* level = LevelGenerator::instance();
        // Read again in each turn, so the give-up turn is compared with the level saved at its own
        // start and not with the one before the revive turn.
        const int savedLevel = SavedKeys::Get(SavedKeys::kLevel);
        // One point short of the target, so the frame that follows does not pass the level and the
        // defeat comes first. The missing point is added only once the dialog is up.
        gm->score = level->harderStatusLevel - 1;
        Frames(1);
        Defeat();
        gm->score = level->harderStatusLevel;  // the last bullet lands
        Seconds(4);                            // past the give-up button's delay
        auto* pass = UIMgr::GetView<NatualRewardDialog>();
        EXPECT_FALSE(level->isSuccess);
        EXPECT_FALSE(Showing(pass));
        ASSERT_EQ(ui->currentView(), Die());
        if (revive) {
            Tap(ReviveButton());
            Reply("103:1");
            Seconds(0.5f);
            EXPECT_TRUE(level->isSuccess);
            EXPECT_TRUE(Showing(pass));
            EXPECT_EQ(ui->currentView(), pass);
            EXPECT_FALSE(Showing(Die()));
            // The UI manager outlives the next LoadArena, so the pass dialog is closed here to
            // keep it out of the give-up turn.
            pass->Close();
            Seconds(0.5f);
        } else {
            Tap(GiveUpButton());
            Seconds(1);
            EXPECT_EQ(eng::World::Get().sceneName(), "menu");
            EXPECT_FALSE(Showing(pass));
            EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), savedLevel);
        }
    }
}

TEST_F(DieDialogTest, FailedVideoShowsTryAgainAndGarbledReplyChangesNothing) {
    struct Case {
        const char* payload;
        bool toast;
    };
    // A payload must be a whole integer to count as an answer: 0, 2 and -1 are read as failures
    // and bring the toast, while "1x" and "1.0" begin with a 1 yet neither revive nor show
    // anything.
    const Case cases[] = {{"0", true}, {"2", true},   {"-1", true},  {"abc", false},
                          {"", false}, {"1x", false}, {"1.0", false}};
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    Defeat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        // Both the waiting messages and the label are emptied, or a "Try again" left from the case
        // before would hide that a garbled reply shows nothing.
        UIMgr::GetView<Toast>()->m_message.clear();
        if (Toast* toast = UIMgr::GetView<Toast>(); toast->lb_message)
            toast->lb_message->SetText("");
        Tap(ReviveButton());
        Reply(std::string("103:") + c.payload);
        Frames(20);
        EXPECT_EQ(ToastText(), c.toast ? "Try again" : "");
        EXPECT_TRUE(Showing(Die()));
        EXPECT_EQ(ui->currentView(), Die());
        EXPECT_TRUE(GameManager::instace()->destroyAllBalls->activeSelf());
        EXPECT_FALSE(CannonOn());
        EXPECT_EQ(Events("bs_video_show"), 0);
    }
}

// The desktop host refuses a video while another ad shows: the refusal is the failure reply, so
// the dialog says "Try again" and the next press plays a video that revives.
TEST_F(DieDialogTest, AVideoRefusedWhileAnAdShowsLeavesTheNextReviveWorking) {
    HostSettings withAds;
    withAds.fullAdEveryLevels = 1;  // off by default on the desktop
    auto desktop = std::make_shared<DesktopHost>(
        withAds, std::filesystem::temp_directory_path() / "orb-die-analytics.jsonl");
    // Takes the place of the recording host from SetUp under the same class name. Reply and Events
    // work on that other host, so this test lets the desktop host answer by itself and looks at
    // the dialog.
    NativeHost::Install(GameToPlatform::kHostClass, desktop);
    GameToPlatform::Forget();
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    Defeat();
    desktop->Call("PlayAdsBridge", {int32_t{1}});  // a full-screen ad is on screen
    ASSERT_TRUE(desktop->coversGame());

    Tap(ReviveButton());
    Frames(2);
    EXPECT_EQ(ToastText(), "Try again");
    EXPECT_EQ(ui->currentView(), Die());

    desktop->Update(60);  // the ad ends
    ASSERT_FALSE(desktop->coversGame());
    Tap(ReviveButton());
    ASSERT_TRUE(desktop->coversGame()) << "the video plays";
    // This moves the host on without running a game frame; the two frames after it bring the
    // video's reply to the dialog.
    desktop->Update(60);
    Frames(2);
    EXPECT_FALSE(GameManager::instace()->destroyAllBalls->activeSelf()) << "revived";
    Seconds(0.3f);
    EXPECT_TRUE(CannonOn());
}

TEST_F(DieDialogTest, CountdownGivesUpAfterTenSecondsAndTheHomeSceneLoads) {
    // This flag brings the countdown: the plain variant, which does not set it, expects no slider
    // and no tween.
    GameModel::Instance().SetIsOpenLuckyDogSystem(true);
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    // Checked before the defeat, so that the 0 further down is known to come from the give-up.
    ASSERT_EQ(PlayerPrefsMgr::Instance().ShowSkillGuide(), -1);
    Defeat();
    EXPECT_TRUE(Die()->img_slider->gameObject()->parent()->activeSelf());
    ASSERT_NE(Die()->lb_seconds, nullptr);
    EXPECT_EQ(Die()->lb_seconds->text(), "10 s");
    Seconds(5);
    // At half of the ten seconds t is 0.5, so 0.5 * 0.5 = 0.25 of the fill is left. The tolerance
    // also takes in the third of a second that Defeat has already used.
    EXPECT_NEAR(Die()->img_slider->fillAmount, 0.25f, 0.05f);  // out-quad: 1 - (1 - t)^2 left
    EXPECT_EQ(Die()->lb_seconds->text(), "5 s") << "whole seconds left, on time, not on the fill";
    // Counted from GameOver, 0.33 + 5 + 4.5 = 9.83 s have gone, just short of ten. The 0.7 s that
    // follow make it 10.53 s, so the end must fall between the two log checks.
    Seconds(4.5f);
    EXPECT_FALSE(Logged("倒计时结束了"));
    Seconds(0.7f);
    EXPECT_TRUE(Logged("倒计时结束了"));
    EXPECT_EQ(Events("bs_continue_click", "2"), 1);
    EXPECT_EQ(PlayerPrefsMgr::Instance().ShowSkillGuide(), 0);
    Seconds(1);  // the fade's 0.8 s
    EXPECT_TRUE(Logged("回主界面"));
    EXPECT_EQ(eng::World::Get().sceneName(), "menu");
    // Counted once more after the scene change: leaving for the home scene must not report the
    // give-up a second time.
    EXPECT_EQ(Events("bs_continue_click", "2"), 1);
}

TEST_F(DieDialogTest, RevivePressedStopsTheCountdownForGood) {
    GameModel::Instance().SetIsOpenLuckyDogSystem(true);
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    Defeat();
    Seconds(4);
    Tap(ReviveButton());
    // Taken after the press, so it is the value at which the countdown stopped; the failed reply
    // must not set it moving again.
    const float fill = Die()->img_slider->fillAmount;
    Reply("103:0");  // the video failed; the dialog stays, without countdown
    // Longer than a whole countdown, so even one started afresh by the reply would have run out
    // and shown up in the checks below.
    Seconds(12);
    EXPECT_TRUE(Showing(Die()));
    EXPECT_FLOAT_EQ(Die()->img_slider->fillAmount, fill);
    EXPECT_FALSE(Logged("倒计时结束了"));
    EXPECT_EQ(Events("bs_continue_click", "2"), 0);
    EXPECT_EQ(eng::World::Get().sceneName(), "main");
}

TEST_F(DieDialogTest, HintNamesTheRestAndTheArrowPointsAtTheProgress) {
    struct Case {
        float value;
        const char* percent;
        float x;
    };
    // The percentage is what is still missing: 0.2 leaves 80. The arrow runs from -5 to 290, a
    // span of 295, so 0.2 puts it at -5 + 0.2 * 295 = 54.
    const Case cases[] = {{0.2f, "80", 54}, {1.0f, "0", 290}, {0.0f, "100", -5}};
    GameModel::Instance().SetIsOpenLuckyDogSystem(true);
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Opened again for each case without a close between, so Open itself has to refresh the
        // text, the arrow and the slider.
        Die()->Open("LEVEL 4", "120", c.value);
        EXPECT_EQ(Die()->lb_des->text(), std::string("Complete the rest <size=71><color=#BA425F>") +
                                             c.percent + "%</color></size> to claim CASH reward");
        const eng::Vec2 at = Die()->img_arrow->GetComponent<eng::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(at.x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(at.y, 130);
        EXPECT_FLOAT_EQ(Die()->img_valueSlider->fillAmount, c.value);
    }
}

TEST_F(DieDialogTest, GiveUpButtonShowsOnlyAfterTheHostDelay) {
    for (bool programme : {false, true}) {
        SCOPED_TRACE(programme);
        GameModel::Instance().SetIsOpenLuckyDogSystem(programme);
        ui->dealayTime = 3;
        ASSERT_NO_FATAL_FAILURE(LoadArena(false));
        Die()->Open("LEVEL 1", "0", 0.5f);
        EXPECT_FALSE(GiveUpButton()->activeSelf());
        // The two waits bracket the three seconds set above: still hidden at 2.9 s, shown by 3.1
        // s, with and without the programme.
        Seconds(2.9f);
        EXPECT_FALSE(GiveUpButton()->activeSelf());
        Seconds(0.2f);
        EXPECT_TRUE(GiveUpButton()->activeSelf());
        Die()->Close();
        Seconds(0.5f);
    }
}

TEST_F(DieDialogTest, PlainVariantReadsGiveUpAndHasNoCountdown) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    Defeat();
    EXPECT_TRUE(Die()->lb_failed->activeSelf());
    EXPECT_TRUE(Die()->img_natural->gameObject()->activeSelf());
    EXPECT_FALSE(Die()->lb_des->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(Die()->img_slider->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(Die()->level_square_right->gameObject()->activeSelf());
    EXPECT_EQ(Die()->tweener, nullptr);
    EXPECT_EQ(GiveUpButton()->GetComponentInChildren<eng::Text>(true)->text(), "Give up");
    // Outlasts the ten seconds of the other variant to show that nothing gives up by itself, and
    // passes the button's delay so that it can be tapped below.
    Seconds(12);
    EXPECT_TRUE(Showing(Die()));

    // Giving up: home after the fade, and a late video reply revives nothing.
    Tap(ReviveButton());
    Tap(GiveUpButton());
    // The video asked for just before is still unanswered, and its success arrives during the
    // fade. The give-up has to win: bs_video_show, which a revive reports, stays at zero.
    Reply("103:1");
    EXPECT_EQ(Events("bs_video_show"), 0);
    Seconds(1);
    EXPECT_EQ(eng::World::Get().sceneName(), "menu");
}

}  // namespace
