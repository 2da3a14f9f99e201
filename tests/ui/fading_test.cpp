// The screen fade and the double back press on the home scene.
#include "game/ui/fading.h"

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"
#include "ui_fixture.h"

class FadingTest : public UiTest {
  protected:
    Fading* MakeCamera() {
        eng::GameObject* cam = eng::World::Get().CreateObject("Main Camera");
        return cam->AddComponent<Fading>();
    }
    void Back() {
        eng::Input::KeyDown(eng::KeyCode::Escape);
        Frames(1);
        eng::Input::BeginFrame();
    }
};

TEST_F(FadingTest, TwoBackPressesWithinASecondQuitTheHomeScene) {
    MakeManagers();
    LoadBareScene("menu");
    MakeCamera();
    Back();
    EXPECT_EQ(UIMgr::GetView<Toast>()->lb_message->text(), "Click again to quit the app");
    Seconds(0.5f);
    Back();
    EXPECT_EQ(host->CallCount("QuitGameBridge"), 1);
    EXPECT_TRUE(Logged("退出游戏"));
    EXPECT_EQ(Events("bs_quit"), 1);
    EXPECT_EQ(Events("bs_cash"), 1);
    EXPECT_EQ(Events("bs_coin"), 1);
    const auto quit = host->LastArgs("Upload103Bridge");
    ASSERT_EQ(quit.size(), 5u);
    EXPECT_EQ(std::get<std::string>(quit[0]), "bs_coin");
}

TEST_F(FadingTest, PressesASecondAndAHalfApartOnlyShowTheToast) {
    MakeManagers();
    LoadBareScene("menu");
    Fading* fading = MakeCamera();
    Back();
    Seconds(1.5f);
    EXPECT_EQ(fading->quitGame(), 0);
    Back();
    EXPECT_EQ(fading->quitGame(), 1);
    EXPECT_EQ(host->CallCount("QuitGameBridge"), 0);
    EXPECT_EQ(Events("bs_quit"), 0);
}

TEST_F(FadingTest, TheArenaIgnoresTheBackKeyAndEveryLoadUncoversInAboutASecond) {
    MakeManagers();
    LoadBareScene("main");
    Fading* fading = MakeCamera();
    Back();
    Back();
    EXPECT_FALSE(UIMgr::GetView<Toast>()->loaded());
    EXPECT_EQ(host->CallCount("QuitGameBridge"), 0);

    Seconds(1.3f);
    EXPECT_EQ(fading->alpha, 0) << "uncovered 1.25 s after it came";
    EXPECT_EQ(fading->BeginFade(1), 0.8f);
    Seconds(0.8f);
    EXPECT_NEAR(fading->alpha, 0.64f, 0.02f) << "callers wait 0.8 s: not quite covered";
    Seconds(0.5f);
    EXPECT_EQ(fading->alpha, 1);

    // A scene load turns the fade around (this camera is kept to watch it happen).
    eng::World::Get().DontDestroyOnLoad(fading->gameObject());
    LoadBareScene("main");
    EXPECT_EQ(fading->fadeDir, -1);
    Seconds(1.2f);
    EXPECT_GT(fading->alpha, 0);
    Seconds(0.1f);
    EXPECT_EQ(fading->alpha, 0);
}

// A pause in the first moments of a scene (time scale 0) does not hold the fade: the pause
// dialog is never drawn under a half-done overlay.
TEST_F(FadingTest, TheFadeRunsOnThroughAPause) {
    MakeManagers();
    LoadBareScene("main");
    Fading* fading = MakeCamera();
    Seconds(0.5f);
    eng::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(fading->alpha, 0);
    eng::Time::SetTimeScale(1);
}
