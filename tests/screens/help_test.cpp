// The help page: its action after closing, and the cannon it holds in the arena.
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/help_view.h"
#include "game/screens/normal_dialog.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

using HelpTest = ScreenTest;

bool CannonOn() {
    eng::GameObject* player = eng::World::Get().Find("Player");
    return player && player->GetComponentByName("Player")->enabled();
}

TEST_F(HelpTest, TheActionAfterClosingRunsOnceAndTheArenaCannonIsHeldMeanwhile) {
    SavedKeys::Set(SavedKeys::kLevel, 1);
    Load("main");
    HelpView* help = UIMgr::GetView<HelpView>();
    int runs = 0;
    // The action holds runs by reference and adds to it on each call, so a repeated call would
    // show up as 2.
    help->Open([&] { ++runs; });
    EXPECT_FALSE(CannonOn());
    EXPECT_EQ(help->pageCount(), 3);
    Tap(help->gameObject()->Find("Panel/btn_next_page"));
    // Pages count from zero: 1 is the second of three.
    EXPECT_EQ(help->page(), 1);
    // Next closes the whole page, even from the second of its three pages, and closing runs the
    // action and frees the cannon.
    Tap(help->gameObject()->Find("Next"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(CannonOn());
    // Closing again after the action has run must not repeat it.
    help->Close();
    EXPECT_EQ(runs, 1);
    // A null action is allowed, and it replaces the earlier one: closing this showing leaves runs
    // at 1.
    help->Open(nullptr);
    EXPECT_EQ(help->page(), 0) << "a new showing starts on the first page";
    help->Close();
    EXPECT_EQ(runs, 1);
}

TEST_F(HelpTest, TheMessageDialogKeepsTheTemplatesTitleForAnEmptyOneAndItsCloseButtonIsOk) {
    Load("menu");
    NormalDialog* dialog = UIMgr::GetView<NormalDialog>();
    int oks = 0;
    dialog->Open([&] { ++oks; }, "No internet connection", "", true);
    const std::string templateTitle = dialog->lb_title->text();
    EXPECT_FALSE(templateTitle.empty());
    EXPECT_TRUE(dialog->img_wifi->activeSelf());
    Seconds(0.3f);
    Tap(dialog->gameObject()->Find("Panel/btn_close"));
    EXPECT_EQ(oks, 1);
    Seconds(0.3f);
    // An empty message leaves the label as it was, so the text of the previous showing remains,
    // while the title given here replaces the template's. With the last argument false the wifi
    // picture is hidden and the message sits at kPlainTextPos.
    dialog->Open(nullptr, "", "SORRY", false);
    EXPECT_EQ(dialog->lb_title->text(), "SORRY");
    EXPECT_EQ(dialog->lb_des->text(), "No internet connection");
    EXPECT_FALSE(dialog->img_wifi->activeSelf());
    EXPECT_EQ(dialog->lb_des->GetComponent<eng::RectTransform>()->anchoredPosition.y,
              NormalDialog::kPlainTextPos.y);
}

}  // namespace
