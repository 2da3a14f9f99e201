/*
 * Picks the dialog that follows a passed level from the programme switch and the level number,
 * finding the cash-reward views by name through UIMgr.
 */
#include "game/screens/level_pass_dialogs.h"

#include <string>

#include "engine/core/log.h"
#include "game/screens/natual_reward_dialog.h"
#include "game/session/game_model.h"
#include "game/ui/ui_mgr.h"

namespace LevelPassDialogs {

namespace {
void OpenPlain(bool standingInForCash) {
    NatualRewardDialog* plain = UIMgr::GetView<NatualRewardDialog>();
    // Written on each opening, as the view would otherwise keep the earlier value, and before Open
    // because OnShow reports it.
    plain->standsInForCashDialog = standingInForCash;
    plain->Open();
}
}  // namespace

void OpenPassDialog(int savedLevel) {
    if (GameModel::Instance().IsOpenLuckyDogSystem()) {
        // Level 6 gives the lottery and level 7 the reward dialog.
        const char* name = savedLevel % 3 == 0 ? "LotteryDialog" : "RewardDialog";
        if (IView* view = UIMgr::GetView(name)) {
            view->Open();
            return;
        }
        eng::Log::Error(std::string("no ") + name + " yet: the plain level-pass dialog opens");
        OpenPlain(true);
        return;
    }
    OpenPlain(false);
}

bool OpenChapterStart() {
    IView* view = UIMgr::GetView("ChapterStartDialog");
    if (!view) return false;
    view->Open();
    return true;
}

}  // namespace LevelPassDialogs
