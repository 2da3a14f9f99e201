// The lucky spin after every third level with the cash-reward programme on: the give-up button
// after the host's delay, the slot machine asked of the host, and the way on to the reward.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/screens/lucky_spin_dialog.h"
#include "game/screens/reward_dialog.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

class LotteryDialogTest : public ScreenTest {
  protected:
    /// Level `level` (a multiple of 3) passed with the programme on and this close delay.
    void Passed(float delay, int level = 3) {
        GameModel::Instance().SetIsOpenLuckyDogSystem(true);
        SavedKeys::Set(SavedKeys::kLevel, level);
        SavedKeys::Set(SavedKeys::kIsOpenHelp, 1);
        PlayerPrefsMgr::Instance().SetShowRateDialog(false);
        Load("main");
        eng::Log::SetEnabled(true);  // the scene's receiver turned the debug lines off
        UIMgr::Instance()->dealayTime = delay;
        Seconds(2);  // the title card
        LevelGenerator* level_ = LevelGenerator::instance();
        GameManager::instace()->score = level_->harderStatusLevel;
        Frames(2);
    }
    static LotteryDialog* Spin() { return UIMgr::GetView<LotteryDialog>(); }
    static bool GiveUpShown() { return Spin()->btn_giveup->activeSelf(); }
    /// How many lines of the log (or of its errors alone) hold part.
    static int Lines(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(LotteryDialogTest, ADelayOfZeroShowsGiveUpAtOnceAndGivingUpLeadsToTheReward) {
    ASSERT_NO_FATAL_FAILURE(Passed(0));
    EXPECT_TRUE(Showing(Spin()));
    EXPECT_EQ(Events("bs_spin_show", "", ""), 1);
    EXPECT_EQ(Events("bs_pass_show"), 0) << "the spin comes before the reward dialog";
    EXPECT_TRUE(GiveUpShown()) << "on the first frames";

    Seconds(0.3f);
    Tap(Spin()->btn_giveup);
    // Tab 2 is giving up, tab 1 the spin button.
    EXPECT_EQ(Events("bs_spin_click", "", "2"), 1);
    Seconds(0.3f);
    EXPECT_FALSE(Spin()->gameObject()->activeSelf());
    EXPECT_TRUE(Showing(UIMgr::GetView<RewardDialog>()));
    EXPECT_EQ(Events("bs_pass_show", "2"), 1);
    EXPECT_EQ(host->CallCount("ShowLuckyDogSlotBridge"), 0);
}

TEST_F(LotteryDialogTest, AnAcceptedSpinBeforeTheDelayStopsTheWaitAndTheNextShowingStartsHidden) {
    host->Answer("ShowLuckyDogSlotBridge", true);
    ASSERT_NO_FATAL_FAILURE(Passed(2));
    Seconds(0.5f);
    EXPECT_FALSE(GiveUpShown());
    Tap(Spin()->gameObject()->Find("Panel/btn_luckySpain"));
    EXPECT_EQ(host->CallCount("ShowLuckyDogSlotBridge"), 1);
    EXPECT_EQ(Events("bs_spin_click", "", "1"), 1);
    EXPECT_EQ(Lines(logs, "请求打开老虎机界面"), 1);
    EXPECT_EQ(Lines(errors, "请求打开老虎机界面"), 0) << "a request is no error";
    Seconds(0.3f);
    EXPECT_FALSE(Spin()->gameObject()->activeSelf());
    EXPECT_TRUE(Showing(UIMgr::GetView<RewardDialog>()));
    Seconds(2);
    EXPECT_FALSE(GiveUpShown()) << "the stopped wait shows nothing late";

    Spin()->Open();
    Seconds(0.3f);
    EXPECT_FALSE(GiveUpShown()) << "a fresh wait, the button hidden again";
    Seconds(1.8f);
    EXPECT_TRUE(GiveUpShown());
}

TEST_F(LotteryDialogTest, ARefusedSpinLogsTwoLinesAndChangesNothing) {
    host->Answer("ShowLuckyDogSlotBridge", false);
    ASSERT_NO_FATAL_FAILURE(Passed(2));
    Seconds(0.3f);
    Tap(Spin()->gameObject()->Find("Panel/btn_luckySpain"));
    EXPECT_EQ(Lines(logs, "请求打开老虎机界面"), 2);
    EXPECT_EQ(Lines(errors, "请求打开老虎机界面失败"), 1);
    EXPECT_EQ(Lines(errors, "请求打开老虎机界面"), 1) << "only the refusal is an error";
    Seconds(0.3f);
    EXPECT_TRUE(Showing(Spin()));
    EXPECT_FALSE(UIMgr::GetView<RewardDialog>()->loaded());
    Seconds(2);
    EXPECT_TRUE(GiveUpShown()) << "its wait goes on";
}

}  // namespace
