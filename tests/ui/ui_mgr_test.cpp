// The UI manager's own work: the canvas match by screen shape, focus analytics, the single
// instance and the routine host.
#include "game/ui/ui_mgr.h"

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/ui/utils_routines.h"
#include "ui_fixture.h"

using UiMgrTest = UiTest;

TEST_F(UiMgrTest, CanvasMatchFollowsTheScreenShape) {
    struct Case {
        int w, h;
        float match;
    };
    for (Case c :
         {Case{1080, 1920, 0}, Case{1536, 2048, 1}, Case{720, 1600, 0}, Case{1920, 1080, 1}}) {
        Restart();
        eng::Screen::SetSize(c.w, c.h);
        MakeManagers();
        EXPECT_EQ(ui->CanvasMatch, c.match) << c.w << " x " << c.h;
        EXPECT_EQ(ui->FullViewCanvas->GetComponent<eng::Canvas>()->match, c.match);
    }
}

TEST_F(UiMgrTest, TheStartingFocusIsReportedOnceAndThenEveryRealGain) {
    // The application starts focused, before any UI manager exists: the manager reports it.
    MakeManagers();
    EXPECT_EQ(Events("bs_enter"), 1);
    EXPECT_EQ(Events("bs_launch"), 1);
    auto& world = eng::World::Get();
    world.SendApplicationFocus(true);  // no change
    world.SendScreenResized();
    EXPECT_EQ(Events("bs_launch"), 1);
    for (int i = 0; i < 2; ++i) {
        world.SendApplicationFocus(false);
        world.SendApplicationFocus(true);
    }
    EXPECT_EQ(Events("bs_enter"), 1);
    EXPECT_EQ(Events("bs_launch"), 3);
}

TEST_F(UiMgrTest, AFocusLostBeforeTheManagerExistsIsReportedWhenItReturns) {
    eng::World::Get().SendApplicationFocus(false);
    MakeManagers();
    EXPECT_EQ(Events("bs_launch"), 0);
    eng::World::Get().SendApplicationFocus(true);
    EXPECT_EQ(Events("bs_enter"), 1);
    EXPECT_EQ(Events("bs_launch"), 1);
}

TEST_F(UiMgrTest, ASecondManagerRemovesItselfAndRoutinesOutliveTheirStarter) {
    MakeManagers();
    UIMgr* first = ui;
    eng::GameObject* second = eng::World::Get().CreateObject("UIMgr 2");
    second->AddComponent<UIMgr>();
    EXPECT_TRUE(second->destroyed());
    EXPECT_EQ(UIMgr::Instance(), first);
    Frames(1);
    EXPECT_EQ(Events("bs_launch"), 1);  // the copy reports nothing

    // A delayed action runs on game time: a pause holds it.
    int ran = 0;
    Utils::WaitForSeconds(1.0f, [&ran] { ++ran; });
    Seconds(0.5f);
    eng::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(ran, 0);
    eng::Time::SetTimeScale(1);
    Seconds(0.55f);
    EXPECT_EQ(ran, 1);
}
