/*
 * Wires the two answers of the spin offer and times the give-up button. OnShow starts a wait of
 * the UI manager's dealayTime, and OnClose cancels it if it is still running. Both click handlers
 * upload which button was pressed before they act, and a spin goes on only when ShowLuckyDogSlot
 * returns true.
 */
#include "game/screens/lucky_spin_dialog.h"

#include "engine/core/log.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/screens/reward_dialog.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(LotteryDialog);

void LotteryDialog::Init() {
    if (auto* spin = Find<UIButton>("Panel/btn_luckySpain"))
        spin->OnClick([this](UIButton* b) { OnClickSpin(b->gameObject()); });
    if (auto* giveUp = Find<UIButton>("Panel/btn_giveUp"))
        giveUp->OnClick([this](UIButton* b) { OnClickGiveUp(b->gameObject()); });
    btn_giveup = Find("Panel/btn_giveUp");
}

void LotteryDialog::OnShow() {
    Utils::Upload103(AnalyticsEvent::kSpinShow);
    if (btn_giveup) btn_giveup->SetActive(false);
    const UIMgr* ui = UIMgr::Instance();
    // Goes up before the wait starts and comes down in its callback, so OnClose stops reveal_ only
    // while it is pending.
    revealRunning_ = true;
    reveal_ = WaitForSeconds(ui ? ui->dealayTime : 0, [this] {
        revealRunning_ = false;
        if (btn_giveup) btn_giveup->SetActive(true);
    });
}

void LotteryDialog::OnClose() {
    // A closed dialog never shows its give-up button late.
    if (revealRunning_) StopCoroutine(reveal_);
    revealRunning_ = false;
}

void LotteryDialog::OnClickSpin(eng::GameObject*) {
    Utils::Upload103(AnalyticsEvent::kSpinClick, {}, SpinClickTab::kSpin);
    eng::Log::Info("请求打开老虎机界面");
    // A refused request returns before any dialog opens or closes, so the player can press spin
    // again.
    if (!GameToPlatform::ShowLuckyDogSlot()) {
        eng::Log::Error("请求打开老虎机界面失败");
        return;
    }
    UIMgr::GetView<RewardDialog>()->Open();
    Close();
}

void LotteryDialog::OnClickGiveUp(eng::GameObject*) {
    Utils::Upload103(AnalyticsEvent::kSpinClick, {}, SpinClickTab::kGiveUp);
    Close();
    UIMgr::GetView<RewardDialog>()->Open();
}
