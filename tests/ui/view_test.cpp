// Views and dialogs under the UI manager: loading, the pop animations on unscaled time, the back
// key, the current view and the toast.
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"
#include "test_views.h"
#include "ui_fixture.h"

namespace {

float Scale(eng::GameObject* go) {
    return go->transform().localScale().x;
}

void PressBack() {
    eng::Input::KeyDown(eng::KeyCode::Escape);
}

}  // namespace

using ViewTest = UiTest;

TEST_F(ViewTest, DialogLoadsWithMaskFrameAndBlankAndPopsOnUnscaledTime) {
    MakeManagers();
    auto* dialog = UIMgr::GetView<TestDialog>();
    dialog->Open();
    eng::GameObject* go = dialog->gameObject();
    ASSERT_NE(go, nullptr);
    ASSERT_EQ(go->childCount(), 3u);
    EXPECT_EQ(go->GetChild(0)->name(), "Mask(Clone)");
    EXPECT_EQ(go->GetChild(1), dialog->frame());
    EXPECT_EQ(go->GetChild(1)->name(), "Panel");
    EXPECT_EQ(go->GetChild(2), dialog->blank());
    EXPECT_EQ(go->parent(), ui->DialogCanvas);
    EXPECT_EQ(dialog->hooks.init, 1);
    EXPECT_EQ(dialog->hooks.show, 1);  // at once, not at the end of the animation
    EXPECT_EQ(ui->currentView(), dialog);
    EXPECT_FLOAT_EQ(Scale(dialog->frame()), 0.001f);
    EXPECT_EQ(Scale(dialog->blank()), 0);

    // The game is paused: the pop still plays, overshooting before it settles at 1.
    eng::Time::SetTimeScale(0);
    float peak = 0;
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        peak = std::max(peak, Scale(dialog->frame()));
    }
    EXPECT_GT(peak, 1.02f);
    EXPECT_EQ(dialog->hooks.afterOpen, 0);
    Frames(1);  // 15 frames: 0.25 s
    EXPECT_FLOAT_EQ(Scale(dialog->frame()), 1.0f);
    EXPECT_EQ(dialog->hooks.afterOpen, 1);

    dialog->Close();
    EXPECT_EQ(Scale(dialog->blank()), 1);
    EXPECT_TRUE(go->activeSelf());
    Frames(14);
    EXPECT_TRUE(go->activeSelf()) << "still closing";
    EXPECT_EQ(ui->currentView(), dialog);
    Frames(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Scale(dialog->frame()), 0);
    EXPECT_EQ(ui->currentView(), nullptr);
    EXPECT_EQ(dialog->hooks.close, 1);

    // Opened again: the same object, no new Init, the pop replays from 0.001.
    dialog->Open();
    EXPECT_EQ(dialog->gameObject(), go);
    EXPECT_EQ(dialog->hooks.init, 1);
    EXPECT_FLOAT_EQ(Scale(dialog->frame()), 0.001f);
}

TEST_F(ViewTest, BackKeyReachesAnOpeningDialogButNotAClosingOne) {
    MakeManagers();
    auto* dialog = UIMgr::GetView<TestDialog>();
    dialog->Open();
    Frames(2);
    PressBack();
    Frames(1);
    eng::Input::BeginFrame();
    EXPECT_EQ(dialog->hooks.back, 1);

    Frames(20);
    dialog->Close();
    Frames(3);
    PressBack();
    Frames(1);
    eng::Input::BeginFrame();
    EXPECT_EQ(dialog->hooks.back, 1);
}

TEST_F(ViewTest, ClosingAViewThatIsNotCurrentOnlyLogs) {
    MakeManagers();
    auto* first = UIMgr::GetView<TestDialog>();
    auto* second = UIMgr::GetView<OtherDialog>();
    first->Open();
    Frames(20);
    // A screen closes one dialog and opens the next: the first deregisters late and is refused.
    first->Close();
    second->Open();
    Frames(20);
    EXPECT_TRUE(Logged("当前界面是:OtherDialog"));
    EXPECT_EQ(ui->currentView(), second);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf());

    second->Close();
    Frames(20);
    EXPECT_EQ(ui->currentView(), nullptr);
    logs.clear();
    ui->CloseView(second);
    EXPECT_TRUE(Logged("当前没有打开界面"));
}

TEST_F(ViewTest, ADialogStillOnScreenBecomesCurrentWhenTheOneOverItCloses) {
    MakeManagers();
    auto* page = UIMgr::GetView<TestPage>();
    auto* under = UIMgr::GetView<TestDialog>();
    auto* over = UIMgr::GetView<OtherDialog>();
    page->Open();
    under->Open();  // a defeat
    Frames(20);
    over->Open();  // a pause over it
    Frames(20);
    over->Close();
    Frames(20);
    // The defeat is still on screen: it answers the back key again, nothing is left untracked.
    EXPECT_EQ(ui->currentView(), under);
    PressBack();
    Frames(1);
    EXPECT_EQ(under->hooks.back, 1);
    under->Close();
    Frames(20);
    // The page under the dialogs stays as it was: not current.
    EXPECT_EQ(ui->currentView(), nullptr);
    EXPECT_TRUE(page->gameObject()->activeSelf());
}

TEST_F(ViewTest, FullViewHidesTheCurrentDialogAndADialogLeavesThePageVisible) {
    MakeManagers();
    auto* page = UIMgr::GetView<TestPage>();
    auto* dialog = UIMgr::GetView<TestDialog>();
    page->Open();
    dialog->Open();
    EXPECT_EQ(ui->currentView(), dialog);
    EXPECT_TRUE(page->gameObject()->activeSelf());
    Frames(20);

    page->Open();
    EXPECT_EQ(ui->currentView(), page);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->hooks.close, 1);
    EXPECT_EQ(page->hooks.show, 2);
    // The host is asked to hide its banner whenever a page shows.
    EXPECT_EQ(host->CallCount("SetBannerActiveBridge"), 2);
}

TEST_F(ViewTest, ToastIsNeverCurrentAndANewMessageRestartsItsTwoSeconds) {
    MakeManagers();
    auto* toast = UIMgr::GetView<Toast>();
    toast->Open(std::string());
    EXPECT_FALSE(toast->loaded()) << "an empty key shows nothing";

    toast->OpenMsg("First message");
    ASSERT_TRUE(toast->loaded());
    EXPECT_EQ(toast->gameObject()->parent(), ui->ToastCanvas);
    EXPECT_EQ(ui->currentView(), nullptr);
    EXPECT_EQ(toast->lb_message->text(), "First message");
    const float oneLine = toast->Content->sizeDelta.y;
    EXPECT_NEAR(oneLine, toast->lb_message->preferredHeight() + 40, 0.01f);

    Seconds(1);
    toast->OpenMsg("Second message, long enough to wrap onto a second line of the toast panel");
    EXPECT_GT(toast->Content->sizeDelta.y, oneLine + 20) << "the panel grows with the text";
    Seconds(1.9f);
    EXPECT_EQ(Scale(toast->Content->gameObject()), 1) << "a full 2 s from the second message";
    Seconds(0.25f);
    EXPECT_EQ(Scale(toast->Content->gameObject()), 0);
    EXPECT_TRUE(toast->gameObject()->activeSelf()) << "a toast is never closed";
    toast->Close();
    EXPECT_EQ(ui->currentView(), nullptr);
    EXPECT_FALSE(Logged("当前没有打开界面"));
}
