// Level progress in the arena: the bar's texts, the pass actions, the level change, the way home
// from the level-pass dialog, and the rating chain that may come between.
#include <string>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/screens/chapter_start_dialog.h"
#include "game/screens/die_dialog.h"
#include "game/screens/feed_back_letter.h"
#include "game/screens/feed_back_view.h"
#include "game/screens/natual_reward_dialog.h"
#include "game/screens/pause_dialog.h"
#include "game/screens/rate_view.h"
#include "game/screens/reward_dialog.h"
#include "game/screens/waiting_view.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

// The tests share one path: saved values and programme settings are put in place, Arena loads the
// scene on top of them, the score or PassLevel ends the level, and taps with short waits walk
// through the dialogs that follow. Results are read from the saved keys, the widgets and the
// events the host received.
class LevelTest : public ScreenTest {
  protected:
    /// The arena at a saved level, the rating already answered unless asked otherwise.
    void Arena(int level, bool rated = true) {
        SavedKeys::Set(SavedKeys::kLevel, level);
        if (rated) PlayerPrefsMgr::Instance().SetShowRateDialog(false);
        PlayerPrefsMgr::Instance().SetCurBackGround(0);  // as the first install leaves them
        PlayerPrefsMgr::Instance().SetCurCannon(0);
        Load("main");
        ASSERT_NE(LevelGenerator::instance(), nullptr);
    }
    static LevelGenerator* Level() { return LevelGenerator::instance(); }
    /// Passes level 1 unrated and answers the rating's questions until the letter is open.
    void OpenLetter() {
        Arena(1, false);
        // A fatal failure inside a helper returns from that helper alone; the wrapper ends this
        // function too, so no button of a dialog that did not open is tapped.
        ASSERT_NO_FATAL_FAILURE(PassLevel());
        Tap(Button(UIMgr::GetView<NatualRewardDialog>(), "Panel/btn_NextLevel"));
        Seconds(0.3f);
        Tap(Button(UIMgr::GetView<RateView>(), "Panel/btn_no"));
        Seconds(0.3f);
        Tap(Button(UIMgr::GetView<FeedBackView>(), "Panel/btn_ok"));
        Seconds(0.3f);
    }
    // Reads whether the component is enabled, not whether the object is active. An arena without
    // the Player object also counts as off.
    static bool CannonOn() {
        eng::GameObject* player = eng::World::Get().Find("Player");
        return player && player->GetComponentByName("Player")->enabled();
    }
    // The path starts at the view's own object, so equal names such as Panel/btn_no in two views
    // do not collide.
    static eng::GameObject* Button(BaseView* view, const char* path) {
        return view->gameObject()->Find(path);
    }
};

TEST_F(LevelTest, ThePercentageRoundsHalfToEven) {
    EXPECT_EQ(LevelGenerator::PercentText(LevelGenerator::Fraction(57, 100)), "57% completed");
    // 1 of 8 is 12.5 %, exactly half way, and goes to the even 12; rounding half up would give 13.
    EXPECT_EQ(LevelGenerator::PercentText(LevelGenerator::Fraction(1, 8)), "12% completed");
    EXPECT_EQ(LevelGenerator::PercentText(LevelGenerator::Fraction(11, 11)), "100% completed");
}

TEST_F(LevelTest, TheTargetCurveAndTheBallBound) {
    const struct {
        int level, target, bound;
    } cases[] = {{1, 11, 2}, {2, 19, 4}, {3, 29, 7}, {6, 71, 16}, {10, 155, 32}};
    // The expected targets fit level * level + 5 * level + 5: level 3 gives 9 + 15 + 5 = 29 and
    // level 10 gives 100 + 50 + 5 = 155. Other tests here lean on the same numbers, such as 19 for
    // level 2 and 55 for level 5.
    for (const auto& c : cases) {
        EXPECT_EQ(LevelGenerator::LevelTarget(c.level), c.target) << c.level;
        EXPECT_EQ(LevelGenerator::BallLifeBound(c.level), c.bound) << c.level;
    }
}

// A/B values whose target is not positive would divide by zero or pass the level at once: the
// default curve stands in.
TEST_F(LevelTest, UnusableABValuesFallBackToTheDefaultCurve) {
    GameModel::Instance().SetVariable_a(1);
    GameModel::Instance().SetVariable_b(-10);
    GameModel::Instance().SetVariable_c(0);
    EXPECT_EQ(LevelGenerator::LevelTarget(1), 11);
    Arena(1);
    EXPECT_EQ(Level()->harderStatusLevel, 11);
    // A fresh arena has score 0, which already meets a target of zero or less. A few frames
    // without a pass and an empty bar show that the level really runs on 11.
    Frames(5);
    EXPECT_FALSE(Level()->isSuccess);
    EXPECT_FLOAT_EQ(Level()->content->fillAmount, 0);
}

TEST_F(LevelTest, ThePassActionsRunOnceAtTheTarget) {
    Arena(2);
    GameManager* gm = GameManager::instace();
    // One point short of the target: the frame refreshes the bar's text but must not pass the
    // level. 18 / 19 is 94.7 %, shown as 95.
    gm->score = Level()->harderStatusLevel - 1;
    Frames(1);
    EXPECT_FALSE(Level()->isSuccess);
    EXPECT_EQ(gm->percentPassedLevel->text(), "95% completed");  // 18 of 19
    ASSERT_NO_FATAL_FAILURE(PassLevel());
    // The score stays at the target while the arena runs on, so a pass repeated on later frames
    // would push the counts below past 1.
    Seconds(2);
    EXPECT_EQ(host->CallCount("PlayAdsBridge"), 1);
    EXPECT_EQ(std::get<int32_t>(host->LastArgs("PlayAdsBridge").at(0)), 2);
    EXPECT_EQ(Events("bs_level_pass", "1", "1"), 1);
    EXPECT_EQ(Events("bs_level_pass_all", "", "2"), 1);
    // The plain level-pass dialog reports "1"; with the cash-reward programme on the same event
    // carries "2".
    EXPECT_EQ(Events("bs_pass_show", "1"), 1);
    EXPECT_FALSE(CannonOn());
    EXPECT_TRUE(gm->destroyAllBalls->activeSelf());
    EXPECT_FALSE(Level()->level_status->activeSelf());
    EXPECT_EQ(UIMgr::GetView<NatualRewardDialog>()->lb_score->text(), "19");
    EXPECT_EQ(UIMgr::GetView<NatualRewardDialog>()->level_left_text->text(), "LEVEL 2");
}

TEST_F(LevelTest, NextLevelFromFourSavesFiveWithItsNumbersAndPlayGoesOn) {
    Arena(4);
    ASSERT_NO_FATAL_FAILURE(PassLevel());
    Tap(Button(UIMgr::GetView<NatualRewardDialog>(), "Panel/btn_NextLevel"));
    Seconds(0.3f);
    // The level, its target and its ball bound have to move together: for level 5 the target is 25
    // + 25 + 5 = 55.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 5);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kHarderLevel), 55);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kHarderBalls), 13);
    EXPECT_EQ(Level()->initialLevel, 5);
    EXPECT_EQ(Level()->level_left->text(), "LEVEL 5");
    EXPECT_EQ(Level()->level_right->text(), "6");
    EXPECT_EQ(Level()->level_left_->text(), "5") << "the header's bar shows the level being played";
    EXPECT_EQ(GameManager::instace()->score, 0);
    EXPECT_FALSE(Level()->isSuccess);
    EXPECT_TRUE(CannonOn());
    EXPECT_FALSE(GameManager::instace()->destroyAllBalls->activeSelf());
    EXPECT_TRUE(Level()->level_status->activeSelf());
    EXPECT_EQ(Events("bs_pass_click", "", "4"), 1);
    EXPECT_EQ(Events("bs_skill"), 6);  // the first level start, then this one
}

// With the cash-reward programme on, every level start sends the skill events and a pass is
// shown as the cash-reward dialog's, whichever dialogs can open.
TEST_F(LevelTest, WithTheCashRewardProgrammeOnTheLevelAnalyticsAreTheCashDialogs) {
    GameModel::Instance().SetIsOpenLuckyDogSystem(true);
    SavedKeys::Set(SavedKeys::kIsOpenHelp, 1);  // the help view was seen before
    // This value comes back as the last argument of the second skill event, so 3 tells it apart
    // from the other two events, which send 1.
    PlayerPrefsMgr::Instance().SetProperty2(3);
    Arena(2);
    Seconds(2);  // a chapter-start card closes by itself
    EXPECT_EQ(Events("bs_skill"), 3);
    EXPECT_EQ(Events("bs_skill", "1", "1"), 1);
    EXPECT_EQ(Events("bs_skill", "2", "3"), 1);
    EXPECT_EQ(Events("bs_skill", "3", "1"), 1);

    ASSERT_NO_FATAL_FAILURE(PassLevel());
    Seconds(1);
    EXPECT_EQ(Events("bs_pass_show", "2"), 1);
    EXPECT_EQ(Events("bs_pass_show", "1"), 0);
    // Called directly rather than through a dialog's button, so the test does not depend on which
    // dialog the pass opened. The second start adds three skill events to the first three.
    Level()->NextLevel();
    Seconds(2);
    EXPECT_EQ(Events("bs_skill"), 6);
}

// A pause tapped in the very frame the target is met: time stands still, so the pass waits for
// the game to run again. Passed under the pause, the chapter card after it would wait on game
// time for good.
TEST_F(LevelTest, APassInTheFrameOfAPauseWaitsForTheGameToRunAgain) {
    GameModel::Instance().SetIsOpenLuckyDogSystem(true);
    SavedKeys::Set(SavedKeys::kIsOpenHelp, 1);
    Arena(2);
    Seconds(2);  // the chapter card
    GameManager* gm = GameManager::instace();
    // The score and the pause are set with no frame between them, so the next frame finds the
    // target met and time already stopped.
    gm->score = Level()->harderStatusLevel;
    gm->PauseOrBeiginGame();
    Frames(3);
    auto* pause = UIMgr::GetView<PauseDialog>();
    EXPECT_FALSE(Level()->isSuccess) << "passed while the game stands still";
    EXPECT_EQ(UIMgr::Instance()->currentView(), pause);
    Tap(pause->gameObject());
    // The pause view closes first and time returns after that; the pass that was held back then
    // happens without the score being touched again.
    Seconds(0.5f);
    EXPECT_TRUE(Level()->isSuccess);
    auto* reward = UIMgr::GetView<RewardDialog>();
    EXPECT_TRUE(Showing(reward));
    Level()->NextLevel();
    // Long enough for the card's 1.5 s and its closing animation, with time left for the cannon to
    // be released.
    Seconds(2.5f);
    auto* card = UIMgr::GetView<ChapterStartDialog>();
    EXPECT_FALSE(card->gameObject()->activeSelf()) << "the card closed after its 1.5 s";
    EXPECT_TRUE(CannonOn());
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(LevelTest, HomeFromTheLevelPassAtFourSavesFiveAndItsTarget) {
    Arena(4);
    // A marker unlike the 13 that going on to level 5 would save: the way home writes the level
    // and its target but must leave the ball bound alone, so 9 has to survive.
    SavedKeys::Set(SavedKeys::kHarderBalls, 9);
    ASSERT_NO_FATAL_FAILURE(PassLevel());
    Tap(Button(UIMgr::GetView<NatualRewardDialog>(), "Panel/btn_backHome"));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 5);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kHarderLevel), 55);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kHarderBalls), 9);
    EXPECT_EQ(Events("bs_pass_click", "", "5"), 1);
    Seconds(1);
    EXPECT_EQ(eng::World::Get().sceneName(), "menu");
}

// The first pass of the day asks for a rating (declined here, and the feedback too); the
// second pass goes straight on.
TEST_F(LevelTest, TheRatingChainComesOnTheFirstPassOfTheDayOnly) {
    Arena(1, false);
    ASSERT_NO_FATAL_FAILURE(PassLevel());
    Tap(Button(UIMgr::GetView<NatualRewardDialog>(), "Panel/btn_NextLevel"));
    Seconds(0.3f);
    RateView* rate = UIMgr::GetView<RateView>();
    ASSERT_TRUE(Showing(rate));
    // Two flags work together: the daily one is used up as soon as the rating shows, while the
    // lasting one stays on after a refusal and goes off once a letter is sent.
    EXPECT_FALSE(PlayerPrefsMgr::Instance().ShowRateDialogDaily());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 1) << "the next level waits for the rating";
    Tap(Button(rate, "Panel/btn_no"));
    Seconds(0.3f);
    FeedBackView* feedback = UIMgr::GetView<FeedBackView>();
    ASSERT_TRUE(Showing(feedback));
    Tap(Button(feedback, "Panel/btn_no"));
    Seconds(0.3f);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 2);
    EXPECT_TRUE(PlayerPrefsMgr::Instance().ShowRateDialog()) << "declining asks again another day";
    // Both views of the chain use the same events and differ by the last argument: the rating
    // shows as "1" and is declined as "2", the feedback question shows as "2" and is declined as
    // "4".
    EXPECT_EQ(Events("bs_rate_show", "*", "1"), 1);
    EXPECT_EQ(Events("bs_rate_click", "*", "2"), 1);
    EXPECT_EQ(Events("bs_rate_show", "*", "2"), 1);
    EXPECT_EQ(Events("bs_rate_click", "*", "4"), 1);

    ASSERT_NO_FATAL_FAILURE(PassLevel());
    Tap(Button(UIMgr::GetView<NatualRewardDialog>(), "Panel/btn_NextLevel"));
    Seconds(0.3f);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 3);
    // Still the two from the first pass, one for the rating and one for the feedback question.
    EXPECT_EQ(Events("bs_rate_show"), 2);
}

TEST_F(LevelTest, AnEmptyFeedbackLetterIsStillSentAndTheNextLevelFollows) {
    ASSERT_NO_FATAL_FAILURE(OpenLetter());
    FeedBackLetter* letter = UIMgr::GetView<FeedBackLetter>();
    ASSERT_TRUE(Showing(letter));
    EXPECT_TRUE(letter->input_bg->isFocused());
    EXPECT_FALSE(letter->mask->activeSelf());
    Tap(Button(letter, "Panel/btn_send"));
    EXPECT_EQ(Events("bs_feedback", "", ""), 1);
    EXPECT_FALSE(PlayerPrefsMgr::Instance().ShowRateDialog());
    EXPECT_TRUE(Showing(UIMgr::GetView<WaitingView>()));
    // Sending runs in stages: the waiting view comes up at once, and about a second later it gives
    // way to the letter's mask. The next level is saved when the letter has closed, some 3.4 s
    // after the tap, so the level still reads 1 here.
    Seconds(1.1f);
    EXPECT_TRUE(letter->mask->activeSelf());
    EXPECT_FALSE(Showing(UIMgr::GetView<WaitingView>()));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 1);
    Seconds(2.3f);
    EXPECT_FALSE(letter->gameObject()->activeSelf());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 2);
}

TEST_F(LevelTest, EnterInTheFeedbackBoxSendsWhatWasTyped) {
    ASSERT_NO_FATAL_FAILURE(OpenLetter());
    FeedBackLetter* letter = UIMgr::GetView<FeedBackLetter>();
    ASSERT_TRUE(letter->input_bg->isFocused());
    // The text and the Return key go in as separate input frames, so the box holds the whole text
    // before Return submits it. The key is not released during the two frames after it, and one
    // event in total shows that holding it does not send again.
    eng::Input::BeginFrame();
    eng::Input::Text("more levels");
    Frames(1);
    eng::Input::BeginFrame();
    eng::Input::KeyDown(eng::KeyCode::Return);
    Frames(2);
    eng::Input::BeginFrame();
    EXPECT_EQ(Events("bs_feedback", "", "more levels"), 1) << "sent once, with what was typed";
    EXPECT_TRUE(Showing(UIMgr::GetView<WaitingView>()));
    Seconds(3.5f);
    EXPECT_FALSE(letter->gameObject()->activeSelf());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 2);
}

TEST_F(LevelTest, LosingARunOpensTheDefeatDialogWithTheLevelScoreAndProgress) {
    Arena(3);
    GameManager* gm = GameManager::instace();
    gm->score = 8;
    Frames(1);
    gm->GameOver();
    // The repeat must change nothing: the count of played games stays at 1. ReLive ends that
    // defeat and keeps the score of 8, so the next GameOver counts as a new one and brings the
    // count to 2.
    gm->GameOver();  // a second ball in the same defeat
    DieDialog* die = UIMgr::GetView<DieDialog>();
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(die->level, "LEVEL 3");
    EXPECT_EQ(die->score, "8");
    // The score over the target of level 3, 8 of 29, or about 0.28.
    EXPECT_FLOAT_EQ(die->value, 8.0f / 29.0f);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kNumberOfPlayedGames), 1);
    EXPECT_TRUE(gm->destroyAllBalls->activeSelf());
    gm->ReLive();
    EXPECT_FALSE(gm->destroyAllBalls->activeSelf());
    EXPECT_EQ(gm->score, 8);
    gm->GameOver();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kNumberOfPlayedGames), 2);
}

}  // namespace
