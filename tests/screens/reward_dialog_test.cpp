// The cash-reward level-pass dialog: the reward asked of the host, each reply it can show, try
// again after a network error, the lucky-day button and the way on.
#include "game/screens/reward_dialog.h"

#include <string>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/chapter_start_dialog.h"
#include "game/screens/normal_dialog.h"
#include "game/screens/waiting_view.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/link_image_text.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

// Brings up the dialog by really passing a level, so each test starts with one request already
// sent to the host and its reply still open.
class RewardDialogTest : public ScreenTest {
  protected:
    /// The arena with the programme on at a level that is not a multiple of 3, passed.
    void Passed(int level = 4) {
        // The switch and the level together choose the pass dialog: with the switch on, 4 % 3 is
        // 1, so RewardDialog opens; a level of 3 or 6 would bring the spin instead.
        GameModel::Instance().SetIsOpenLuckyDogSystem(true);
        SavedKeys::Set(SavedKeys::kLevel, level);
        SavedKeys::Set(SavedKeys::kIsOpenHelp, 1);
        PlayerPrefsMgr::Instance().SetShowRateDialog(false);
        Load("main");
        Seconds(2);  // the title card
        // A fatal failure inside a helper ends just that helper. The wrapper passes it on here,
        // and the tests wrap Passed() for the same reason.
        ASSERT_NO_FATAL_FAILURE(PassLevel());
    }
    static RewardDialog* Dialog() { return UIMgr::GetView<RewardDialog>(); }
    // A null component counts as hidden. It reads the object's own flag and not its parents', so
    // the answer does not depend on the dialog being visible.
    static bool Shown(eng::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Waiting() { return Showing(UIMgr::GetView<WaitingView>()); }
};

// No reply is posted, so this is the state while the request is open: the caption is already set,
// while amount, pictures and try-again button are absent.
TEST_F(RewardDialogTest, ShowingAsksTheHostUnderTheWaitingCover) {
    ASSERT_NO_FATAL_FAILURE(Passed());
    EXPECT_EQ(Events("bs_pass_show", "2"), 1);
    EXPECT_EQ(host->CallCount("GetCheckRewardBridge"), 1);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(Dialog()->lb_des->text(), "You've earned");
    EXPECT_EQ(Dialog()->lb_money->text(), "");
    EXPECT_FALSE(Dialog()->btn_tryAgain->activeSelf());
    EXPECT_FALSE(Shown(Dialog()->img_light) || Shown(Dialog()->img_money) ||
                 Shown(Dialog()->img_score));
}

// One reply and the look it must produce. The payload is a kind with an optional amount after a
// colon: "2:120" is kind 2 with 120, shown as the chip tag followed by the number.
struct ReplyCase {
    const char* payload;
    const char* des;
    std::string money;
    bool light, cash, chip, tryAgain;
    const char* messageTitle;  // the message dialog's, "" for none
    const char* messageText;
};

// The rows run in order on one dialog, so each also checks that the row before left nothing
// behind: "1" after the chip row must lose the chip picture, and "3" after "0" must lose the
// try-again button.
const ReplyCase kReplies[] = {
    {"1:0.35", "You've earned", "0.35", true, true, false, false, "", ""},
    {"2:120", "You've earned", std::string(RewardDialog::kChipTag) + "120", true, false, true,
     false, "", ""},
    {"1", "You've earned", "", true, true, false, false, "", ""},  // no amount: none shown
    {"0", "Network error", "", false, false, false, true, "INTERNET", "No internet connection"},
    // Used up: the panel keeps the message's title, not an empty caption over an empty amount.
    {"3", "TAKE A BREAK", "", false, false, false, false, "TAKE A BREAK",
     "Today's reward isrun out.It will be refilled tomorrow."},
    {"4", "SORRY", "", false, false, false, false, "SORRY",
     "Challenge reward is run out.Get more in lucky day."},
    {"7", "You've earned", "", false, false, false, false, "", ""},  // only the cover goes
};

TEST_F(RewardDialogTest, EachReplyShowsWhatItMeans) {
    ASSERT_NO_FATAL_FAILURE(Passed());
    NormalDialog* message = UIMgr::GetView<NormalDialog>();
    for (const ReplyCase& c : kReplies) {
        SCOPED_TRACE(c.payload);
        Dialog()->OnShow();  // a fresh request for each case
        // For the second row this posts "104:2:120", which the next frame delivers.
        Reply(std::string("104:") + c.payload);
        Seconds(0.3f);
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(Dialog()->lb_des->text(), c.des);
        EXPECT_EQ(Dialog()->lb_money->text(), c.money);
        EXPECT_EQ(Shown(Dialog()->img_light), c.light);
        EXPECT_EQ(Shown(Dialog()->img_money), c.cash);
        EXPECT_EQ(Shown(Dialog()->img_score), c.chip);
        EXPECT_EQ(Dialog()->btn_tryAgain->activeSelf(), c.tryAgain);
        EXPECT_EQ(Showing(message), *c.messageTitle != 0);
        if (*c.messageTitle) {
            EXPECT_EQ(message->lb_title->text(), c.messageTitle);
            EXPECT_EQ(message->lb_des->text(), c.messageText);
            EXPECT_EQ(message->isConnection, c.tryAgain) << "the network icon";
            // Dismissed before the next row, which may expect no message at all.
            Tap(message->gameObject()->Find("Panel/btn_ok"));
            Seconds(0.3f);
        }
        // The chip picture shows exactly with a chip amount.
        EXPECT_EQ(Dialog()->lb_money->poolSize() > 0 &&
                      Dialog()->lb_money->PooledImage(0)->gameObject()->activeSelf(),
                  c.chip);
    }
    // Counted over the whole table: the "0" row alone reports it.
    EXPECT_EQ(Events("bs_network_error"), 1);
    EXPECT_TRUE(Showing(Dialog())) << "no reply closes the dialog";
}

TEST_F(RewardDialogTest, TryAgainAfterANetworkErrorAsksOnceMore) {
    ASSERT_NO_FATAL_FAILURE(Passed());
    Reply("104:0");
    Seconds(0.3f);
    // Tap presses a point on the screen, so the message is cleared away before the button of the
    // dialog beneath is tried.
    Tap(UIMgr::GetView<NormalDialog>()->gameObject()->Find("Panel/btn_ok"));
    Seconds(0.3f);
    Tap(Dialog()->btn_tryAgain);
    EXPECT_FALSE(Dialog()->btn_tryAgain->activeSelf());
    EXPECT_EQ(Dialog()->lb_money->text(), "");
    // One request from the showing and one from the button.
    EXPECT_EQ(host->CallCount("GetCheckRewardBridge"), 2);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(Events("bs_pass_click", "2", "3"), 1);
    Reply("104:1:0.20");
    Seconds(0.3f);
    EXPECT_EQ(Dialog()->lb_money->text(), "0.20");
    EXPECT_EQ(Dialog()->lb_des->text(), "You've earned");
}

TEST_F(RewardDialogTest, LuckyDayOpensTheProgrammePageAndContinueStartsTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(Passed(4));
    Reply("104:1:0.35");
    Seconds(0.3f);
    // Despite its name, btn_NextLevel asks the host for the programme page and reports tab "2";
    // btn_continue below moves the level on and reports tab "1".
    Tap(Dialog()->gameObject()->Find("Panel/btn_NextLevel"));
    EXPECT_EQ(host->CallCount("ShowLuckyDogDetailBridge"), 1);
    EXPECT_EQ(Events("bs_luckyday", "", "2"), 1);
    EXPECT_EQ(Events("bs_pass_click", "2", "2"), 1);
    EXPECT_TRUE(Showing(Dialog())) << "the dialog stays";

    Tap(Dialog()->gameObject()->Find("Panel/btn_continue"));
    EXPECT_EQ(Events("bs_pass_click", "2", "1"), 1);
    Seconds(0.3f);
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf());
    // Passed at 4, so continuing saves 5, and the card reads the same number.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 5);
    EXPECT_TRUE(Showing(UIMgr::GetView<ChapterStartDialog>())) << "the next level's card";
    EXPECT_EQ(UIMgr::GetView<ChapterStartDialog>()->lb_level->text(), "LEVEL5");
}

// A reply after the dialog closed still updates its texts and finds no cover to close.
TEST_F(RewardDialogTest, ALateReplyUpdatesTheHiddenDialog) {
    ASSERT_NO_FATAL_FAILURE(Passed());
    EXPECT_TRUE(Waiting()) << "the cover takes the taps";
    // Called directly because a tap would land on the cover.
    Dialog()->OnClickContinue(nullptr);  // the player cannot reach it; the way on can
    UIMgr::GetView<WaitingView>()->Close();
    Seconds(0.5f);
    // Fatal, since with the dialog still up the rest would prove nothing about a late reply.
    ASSERT_FALSE(Dialog()->gameObject()->activeSelf());
    Reply("104:1:0.50");
    Seconds(0.3f);
    EXPECT_EQ(Dialog()->lb_money->text(), "0.50");
    EXPECT_FALSE(Waiting());
}

}  // namespace
