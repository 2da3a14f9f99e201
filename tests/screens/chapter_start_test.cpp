// The level's title card with the cash-reward programme on, and the arena intro before it: the
// first-time help page, the held cannon and spawning, and the release when the card closes.
#include <string>

#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/arena/generate_enemies.h"
#include "game/core/run_stats.h"
#include "game/screens/chapter_start_dialog.h"
#include "game/screens/help_view.h"
#include "game/screens/pause_dialog.h"
#include "game/session/game_model.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

class ChapterStartTest : public ScreenTest {
  protected:
    // Everything is set before Load("main"), because the arena's intro runs during the load and
    // picks its first page from these values. With helpSeen false the help key stays unwritten, so
    // the arena opens on the help page instead of the card.
    void Arena(int level, bool helpSeen = true) {
        GameModel::Instance().SetIsOpenLuckyDogSystem(true);
        SavedKeys::Set(SavedKeys::kLevel, level);
        if (helpSeen) SavedKeys::Set(SavedKeys::kIsOpenHelp, 1);
        PlayerPrefsMgr::Instance().SetShowRateDialog(false);
        Load("main");
    }
    static ChapterStartDialog* Card() { return UIMgr::GetView<ChapterStartDialog>(); }
    static int64_t Balls() { return RunStats::Get().ballsSpawned; }
    // False both when the scene has no Player object and when its component is disabled. A Player
    // object must carry a component of that name, since the lookup's result is used without a
    // check.
    static bool CannonOn() {
        eng::GameObject* player = eng::World::Get().Find("Player");
        return player && player->GetComponentByName("Player")->enabled();
    }
};

TEST_F(ChapterStartTest, TheCardShowsTheLevelOverAClearArenaAndGoesAfterASecondAndAHalf) {
    PlayerPrefsMgr::Instance().SetProperty2(4);
    Arena(12);
    ASSERT_TRUE(Showing(Card()));
    EXPECT_EQ(Card()->lb_level->text(), "LEVEL12");
    eng::GameObject* mask = Card()->gameObject()->Find("Mask(Clone)");
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(mask->GetComponent<eng::Image>()->color.a, 0) << "the arena is not dimmed";
    EXPECT_FALSE(CannonOn());
    // This count reads one although no ball exists yet: ballsSpawned is still 0 when it is checked
    // further down.
    EXPECT_EQ(GenerateEnemies::instance()->numberAliveBalls, 1) << "spawning is held";
    EXPECT_EQ(Events("bs_skill"), 3);
    // The 4 is the value given to SetProperty2 before the load.
    EXPECT_EQ(Events("bs_skill", "2", "4"), 1) << "the fire-power counter";
    EXPECT_EQ(Events("bs_help_show"), 0);

    // The steps add up from the load: 1.45 s still showing, 1.55 s closing, 1.70 s shrinking with
    // no ball, 1.80 s gone with the first ball out.
    Seconds(1.45f);
    EXPECT_TRUE(Showing(Card()));
    Seconds(0.1f);
    EXPECT_TRUE(Card()->closing()) << "1.5 s without a tap";
    Seconds(0.15f);
    EXPECT_EQ(Balls(), 0) << "no ball while the card shrinks";
    Seconds(0.1f);
    EXPECT_FALSE(Card()->gameObject()->activeSelf());
    EXPECT_EQ(Balls(), 1) << "the first ball comes right after the closing animation";
    EXPECT_TRUE(CannonOn());
}

TEST_F(ChapterStartTest, ATapClosesTheCardAtOnceAndItsWaitThenDoesNothing) {
    Arena(3);
    Frames(5);
    Tap(Card()->gameObject()->Find("Panel"));
    EXPECT_TRUE(Card()->closing());
    Seconds(0.3f);
    EXPECT_FALSE(Card()->gameObject()->activeSelf());
    EXPECT_EQ(Balls(), 1);

    // The card of a later level, opened before the first one's 1.5 s are up, keeps its own time.
    Seconds(0.5f);
    // The first wait began at the load, roughly 0.8 s ago, so it would run out about 0.7 s from
    // here. The check at 0.9 s lies past that, and the one at 1.6 s lies just past this showing's
    // own 1.5 s.
    Card()->Open();
    Seconds(0.9f);  // the first showing's wait would have ended here
    EXPECT_TRUE(Showing(Card()));
    Seconds(0.7f);
    EXPECT_TRUE(Card()->closing() || !Card()->gameObject()->activeSelf());
}

TEST_F(ChapterStartTest, TheFirstArenaWithTheProgrammeShowsTheHelpThenTheCard) {
    Arena(1, false);
    HelpView* help = UIMgr::GetView<HelpView>();
    ASSERT_TRUE(help->loaded() && help->gameObject()->activeSelf());
    EXPECT_EQ(UIMgr::Instance()->currentView(), help);
    // loaded() is asked first, so gameObject() is not touched for a card that has not been loaded.
    EXPECT_FALSE(Card()->loaded() && Card()->gameObject()->activeSelf());
    EXPECT_EQ(Events("bs_help_show", "", "1"), 1);
    // The key is written as the page shows, not when it closes, so the second load below goes
    // straight to the card.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kIsOpenHelp), 1);
    Seconds(3);
    EXPECT_EQ(Balls(), 0) << "no ball while the help page shows";

    Tap(help->gameObject()->Find("Next"));
    Frames(2);
    ASSERT_TRUE(Showing(Card()));
    EXPECT_FALSE(CannonOn()) << "the card holds the cannon the help page let go";
    Seconds(1.2f);
    EXPECT_EQ(Balls(), 0);
    // 2.0 s in total covers the card's 1.5 s wait and its closing animation.
    Seconds(0.8f);
    EXPECT_EQ(Balls(), 1);
    EXPECT_EQ(Events("bs_help_show"), 1);

    // Later arenas open the card at once.
    Load("main");
    EXPECT_TRUE(Showing(Card()));
    EXPECT_EQ(Events("bs_help_show"), 1);
}

// Loads the scene directly, since Arena() would switch the programme on.
TEST_F(ChapterStartTest, WithTheProgrammeOffNoCardAndTheBallComesAtOnce) {
    SavedKeys::Set(SavedKeys::kLevel, 2);
    Load("main");
    Frames(1);
    EXPECT_EQ(Balls(), 1);
    EXPECT_FALSE(Card()->loaded());
}

// The card asked for while the game is paused (time stands still) would never end its 1.5 s:
// it opens when the pause lifts and then goes by itself.
TEST_F(ChapterStartTest, ACardAskedForDuringAPauseOpensWhenTheGameRunsAgain) {
    Arena(4);
    Seconds(2);
    ASSERT_FALSE(Card()->gameObject()->activeSelf());
    auto* pause = UIMgr::GetView<PauseDialog>();
    pause->Open();
    Frames(1);
    ASSERT_EQ(eng::Time::timeScale(), 0);
    Card()->Open();
    Card()->Open();
    Frames(5);
    EXPECT_FALSE(Card()->gameObject()->activeSelf()) << "opened while time stands still";
    EXPECT_EQ(UIMgr::Instance()->currentView(), pause);
    Tap(pause->gameObject());
    Seconds(0.6f);  // the pause shrinks, then time comes back
    EXPECT_TRUE(Showing(Card()));
    Seconds(2.5f);
    EXPECT_FALSE(Card()->gameObject()->activeSelf()) << "the card went after its wait";
    EXPECT_TRUE(CannonOn());
}

// The stars beside the title stay on the card and clear of it for every length of level number;
// a short one keeps the title's full size.
TEST_F(ChapterStartTest, TheTitleAndItsStarsFitTheCardForLongLevelNumbers) {
    // A widget's left and right edges in view pixels, as last laid out.
    struct Span {
        float x = 0, w = 0;
    };
    auto rectOf = [](const char* path) {
        eng::GameObject* go = Card()->gameObject()->Find(path);
        if (!go) return Span{};
        auto* rect = go->GetComponent<eng::RectTransform>();
        const eng::Rect r = rect->laidOutRect();
        const auto px = [&](float x) {
            return rect->mapping().ToPixels(rect->placement().Apply({x, r.y})).x;
        };
        return Span{px(r.x), px(r.x + r.w) - px(r.x)};
    };
    int fullSize = 0;
    for (int level : {7, 12, 128, 12345}) {
        SCOPED_TRACE(level);
        Arena(level);
        Seconds(0.5f);
        ASSERT_TRUE(Showing(Card()));
        eng::UiSystem::Instance().Build(false);
        if (level == 7) fullSize = Card()->lb_level->fontSize();
        const Span panel = rectOf("Panel");
        const Span title = rectOf("Panel/lb_level");
        const Span left = rectOf("Panel/lb_level/img_star_left");
        const Span right = rectOf("Panel/lb_level/img_star_right");
        ASSERT_TRUE(title.w > 0 && left.w > 0 && right.w > 0);
        EXPECT_LE(left.x + left.w, title.x) << "the left star clears the title";
        EXPECT_GE(right.x, title.x + title.w) << "the right star clears the title";
        EXPECT_GE(left.x, panel.x) << "the left star stays on the card";
        EXPECT_LE(right.x + right.w, panel.x + panel.w) << "the right star stays on the card";
        if (level < 100) {
            EXPECT_EQ(Card()->lb_level->fontSize(), fullSize);
        }
    }
    EXPECT_LT(Card()->lb_level->fontSize(), fullSize) << "five digits draw the title smaller";
}

}  // namespace
