// The back key (Escape, a gamepad's B) on every kind of view: a dialog, a dialog over a page,
// the page, a home panel, the home's press-again-to-quit only when nothing is open; in the
// arena it opens and resumes the pause. The pause's HOME and SETTINGS, and presses that begin
// on a button, which never move or fire the cannon.
#include <string>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/arena/player.h"
#include "game/core/run_stats.h"
#include "game/devtools/autoplay_dialogs.h"
#include "game/screens/die_dialog.h"
#include "game/screens/pause_dialog.h"
#include "game/screens/setting_view.h"
#include "game/session/cannon_shop.h"
#include "game/session/game_manager.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

class BackKeyTest : public ScreenTest {
  protected:
    static bool QuitAsked() {
        auto* toast = UIMgr::GetView<Toast>();
        return toast->loaded() && toast->gameObject()->activeSelf() &&
               toast->lb_message->text() == "Click again to quit the app";
    }
    static float CannonX() { return Player::instance()->transform().position().x; }
    static PauseDialog* Pause() { return UIMgr::GetView<PauseDialog>(); }
    /// The arena with a seen first level, so its first ball comes at once.
    void Arena() {
        PlayerPrefsMgr::Instance().SetCannonState(0, ECannonState::UnLocked);
        Load("main");
        Frames(30);
    }
};

}  // namespace

TEST_F(BackKeyTest, EachViewClosesAsItsCloseButtonWouldAndOnlyThenDoesHomeAskToQuit) {
    SavedKeys::Set(SavedKeys::kAmountOfCoins, 5000);
    PlayerPrefsMgr::Instance().SetCannonState(0, ECannonState::UnLocked);
    Load("menu");
    Frames(2);
    GameManager* gm = GameManager::instace();

    // A dialog: settings, closed with its close button's report.
    gm->home.OnClickSetting();
    Seconds(0.5f);
    auto* settings = UIMgr::GetView<SettingView>();
    ASSERT_TRUE(Showing(settings));
    Back();
    EXPECT_TRUE(settings->closing());
    EXPECT_EQ(Events("bs_settings_click", "*", "6"), 1) << "the close button's own report";
    EXPECT_FALSE(QuitAsked());
    Seconds(0.5f);

    // A dialog over a page, then the page.
    gm->home.OnClickCanond();
    Frames(2);
    auto* shop = UIMgr::GetView<CannonShop>();
    ASSERT_TRUE(shop->gameObject()->activeSelf());
    Tap(shop->Content->GetChild(3));
    Seconds(0.5f);
    auto* dialog = UIMgr::GetView<CannonDialog>();
    ASSERT_TRUE(Showing(dialog));
    Back();
    EXPECT_TRUE(dialog->closing());
    EXPECT_TRUE(shop->gameObject()->activeSelf()) << "one press, one view";
    Seconds(0.5f);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins), 5000) << "closing buys nothing";
    Back();
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(QuitAsked());

    // A home panel: the settings drop-down goes in again.
    auto* dropDown = gm->home.settingsPannel;
    gm->home.Settings();
    ASSERT_TRUE(dropDown->GetBool("appear"));

    Back();
    EXPECT_FALSE(dropDown->GetBool("appear"));
    EXPECT_FALSE(QuitAsked());

    // Nothing open: the home's own prompt.
    Back();
    EXPECT_TRUE(QuitAsked());
    EXPECT_EQ(host->CallCount("QuitGameBridge"), 0);
}

TEST_F(BackKeyTest, InTheArenaItOpensThePauseAndResumesFromIt) {
    Arena();
    Back();
    ASSERT_EQ(UIMgr::Instance()->currentView(), Pause());
    EXPECT_EQ(eng::Time::timeScale(), 0);
    Seconds(0.5f);
    Back();
    EXPECT_TRUE(Pause()->closing());
    Seconds(2);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(UIMgr::Instance()->currentView(), nullptr);
    EXPECT_FALSE(UIMgr::GetView<Toast>()->loaded()) << "the arena never asks to quit";
}

TEST_F(BackKeyTest, PauseHomeGoesHomeWithTimeStoppedAndCountsNoDefeat) {
    SavedKeys::Set(SavedKeys::kLevel, 4);
    Arena();
    Tap(GameManager::instace()->pause);
    Seconds(0.5f);
    ASSERT_TRUE(Showing(Pause()));
    Tap(Pause()->gameObject()->Find("Panel/btn_home"));
    EXPECT_TRUE(Pause()->goingHome());
    for (int i = 0; i < 90 && eng::World::Get().sceneName() == "main"; ++i) {
        EXPECT_EQ(eng::Time::timeScale(), 0) << "nothing moves on the way out";
        Frames(1);
    }
    Frames(1);
    EXPECT_EQ(eng::World::Get().sceneName(), "menu");
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(Pause()->gameObject()->activeSelf());
    EXPECT_FALSE(UIMgr::GetView<DieDialog>()->loaded());
    EXPECT_EQ(Events("bs_continue_show"), 0) << "no defeat was counted";
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 4) << "the level starts again next time";
}

TEST_F(BackKeyTest, PauseSettingsOpensOverThePauseAndTheBackKeyReturnsToIt) {
    Arena();
    Back();
    Seconds(0.5f);
    Tap(Pause()->gameObject()->Find("Panel/btn_settings"));
    Seconds(0.5f);
    auto* settings = UIMgr::GetView<SettingView>();
    ASSERT_TRUE(Showing(settings));
    EXPECT_TRUE(Showing(Pause())) << "the settings' press did not resume";
    EXPECT_EQ(eng::Time::timeScale(), 0);
    Back();
    Seconds(0.5f);
    EXPECT_EQ(UIMgr::Instance()->currentView(), Pause());
    EXPECT_EQ(eng::Time::timeScale(), 0);
}

TEST_F(BackKeyTest, APressThatBeginsOnAButtonNeverMovesOrFiresTheCannon) {
    Arena();
    const float x = CannonX();
    const int fired = RunStats::Get().bulletsFired;
    eng::GameObject* pause = GameManager::instace()->pause;
    eng::Vec2 at;
    ASSERT_TRUE(AutoplayDialogs::CentreOf(pause, at));
    eng::Input::BeginFrame();
    eng::Input::PointerDown(at);
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        eng::Input::BeginFrame();
    }
    EXPECT_EQ(CannonX(), x) << "held on the pause button";
    EXPECT_EQ(RunStats::Get().bulletsFired, fired);
    eng::Input::PointerUp();
    Frames(1);
    ASSERT_EQ(UIMgr::Instance()->currentView(), Pause()) << "the release is the button's click";
    Seconds(0.5f);
    // The press that closes the pause is the dialog's too, for as long as it is held.
    eng::Input::BeginFrame();
    eng::Input::PointerDown({0.9f, 0.8f});
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        eng::Input::BeginFrame();
    }
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(CannonX(), x) << "held after closing the pause";
    EXPECT_EQ(RunStats::Get().bulletsFired, fired);
    eng::Input::PointerUp();
    Frames(1);

    // The same press in the open arena moves and fires.
    eng::Input::BeginFrame();
    eng::Input::PointerDown({0.9f, 0.8f});
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        eng::Input::BeginFrame();
    }
    EXPECT_GT(CannonX(), x);
    EXPECT_GT(RunStats::Get().bulletsFired, fired);
    eng::Input::PointerUp();
}
