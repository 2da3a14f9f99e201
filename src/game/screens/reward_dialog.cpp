/*
 * Turns one host reply into what the panel shows. OnShow clears the panel and calls RequestReward,
 * which hands the host a callback and opens the waiting cover. GetCashRewardCallBack splits the
 * reply, picks texts and pictures by its status and then closes the cover. After a network error
 * the try-again button goes through RequestReward once more, while continue closes the dialog and
 * hands over to LevelPass::GoOn.
 */
#include "game/screens/reward_dialog.h"

#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/text_preview.h"
#include "game/bridge/utils.h"
#include "game/screens/level_pass_flow.h"
#include "game/screens/normal_dialog.h"
#include "game/screens/waiting_view.h"
#include "game/ui/link_image_text.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(RewardDialog);

namespace {

constexpr const char* kEarned = "You've earned";

// Cuts text at every separator and keeps empty fields: "1:250" gives "1" and "250", "1:" gives "1"
// and "", and an empty text gives one empty field. The result always has at least one element,
// which lets GetCashRewardCallBack read fields[0] unchecked.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    fields.push_back(text.substr(from));
    return fields;
}

/// Closes the waiting cover when it shows (a late reply finds it gone already).
void CloseWaiting() {
    WaitingView* waiting = UIMgr::GetView<WaitingView>();
    // The order matters: the game object is looked at only once the view is loaded. A cover
    // already closing is left alone, so Close is not called on it twice.
    if (waiting->loaded() && waiting->gameObject()->activeSelf() && !waiting->closing())
        waiting->Close();
}

}  // namespace

void RewardDialog::Init() {
    lb_money = Find<LinkImageText>("Panel/lb_money");
    btn_tryAgain = Find("Panel/btn_tryAgain");
    lb_des = Find<eng::Text>("Panel/lb_des");
    img_light = Find<eng::Image>("Panel/img_light");
    img_money = Find<eng::Image>("Panel/img_money");
    img_score = Find<eng::Image>("Panel/img_score");
    // The handler is captured by value because the click lambda outlives this call. A path missing
    // from the template is skipped.
    auto bind = [this](const char* path, void (RewardDialog::*handler)(eng::GameObject*)) {
        if (auto* button = Find<UIButton>(path))
            button->OnClick([this, handler](UIButton* b) { (this->*handler)(b->gameObject()); });
    };
    bind("Panel/btn_continue", &RewardDialog::OnClickContinue);
    bind("Panel/btn_NextLevel", &RewardDialog::OnClickNextLevel);
    bind("Panel/btn_tryAgain", &RewardDialog::OnClickTryAgain);
}

void RewardDialog::ShowIcons(bool light, bool money, bool score) {
    if (img_light) img_light->gameObject()->SetActive(light);
    if (img_money) img_money->gameObject()->SetActive(money);
    if (img_score) img_score->gameObject()->SetActive(score);
}

void RewardDialog::SetTexts(const std::string& des, const std::string& money) {
    if (lb_des) lb_des->SetText(des);
    if (lb_money) lb_money->SetText(money);
}

void RewardDialog::OnShow() {
    Utils::Upload103(AnalyticsEvent::kPassShow, PassDialog::kCashReward);
    // Wipes what an earlier reply left behind; until the new one arrives only the caption shows.
    ShowIcons(false, false, false);
    if (btn_tryAgain) btn_tryAgain->SetActive(false);
    SetTexts(kEarned, "");
    RequestReward();
}

void RewardDialog::RequestReward() {
    // The callback captures this, so the dialog object must still exist when the host answers,
    // even if it has been closed by then.
    GameToPlatform::GetCashReward([this](const std::string& obj) { GetCashRewardCallBack(obj); });
    UIMgr::GetView<WaitingView>()->Open();
}

void RewardDialog::OnClickTryAgain(eng::GameObject*) {
    Utils::Upload103(AnalyticsEvent::kPassClick, PassDialog::kCashReward,
                     PassClickTab::kCashTryAgain);
    // Hidden while the request runs, so one press sends one request; only status 0 brings it back.
    if (btn_tryAgain) btn_tryAgain->SetActive(false);
    if (lb_money) lb_money->SetText("");
    RequestReward();
}

void RewardDialog::OnClickNextLevel(eng::GameObject*) {
    GameToPlatform::ShowLuckyDogDetail();
    Utils::Upload103(AnalyticsEvent::kLuckyDay, {}, LuckyDayTab::kCashNextLevel);
    Utils::Upload103(AnalyticsEvent::kPassClick, PassDialog::kCashReward,
                     PassClickTab::kCashNextLevel);
}

void RewardDialog::OnClickContinue(eng::GameObject*) {
    Close();
    Utils::Upload103(AnalyticsEvent::kPassClick, PassDialog::kCashReward,
                     PassClickTab::kCashContinue);
    LevelPass::GoOn();
}

void RewardDialog::GetCashRewardCallBack(const std::string& obj) {
    // Only the first two fields count: "2:30:x" reads as status 2 with amount 30. The status is a
    // reference into fields, which must therefore live as long as it does.
    const std::vector<std::string> fields = Split(obj, ':');
    const std::string& status = fields[0];
    // Codes 1 and 2 carry the amount; a reply without one shows none.
    const std::string amount = fields.size() > 1 ? fields[1] : std::string();
    if (status == "0") {
        SetTexts("Network error", "");
        if (btn_tryAgain) btn_tryAgain->SetActive(true);
        // No callback is needed: OK just closes the message, and the try-again button waits on the
        // panel below.
        UIMgr::GetView<NormalDialog>()->Open(nullptr, "No internet connection", "INTERNET", true);
        eng::Log::Error("请求现金奖励失败");
        Utils::Upload103(AnalyticsEvent::kNetworkError);
    } else if (status == "1") {
        SetTexts(kEarned, amount);
        ShowIcons(true, true, false);
    } else if (status == "2") {
        // "2:30" shows the chip picture and then 30, while a bare "2" shows no text at all, so the
        // picture never stands without a number.
        SetTexts(kEarned, amount.empty() ? amount : kChipTag + amount);
        ShowIcons(true, false, true);
    } else if (status == "3" || status == "4") {
        // Used up: once the message is read, the panel still says why there is no amount
        // (its caption takes the message's title) rather than showing an empty frame.
        const bool today = status == "3";
        const char* title = today ? "TAKE A BREAK" : "SORRY";
        SetTexts(title, "");
        ShowIcons(false, false, false);
        UIMgr::GetView<NormalDialog>()->Open(
            nullptr,
            today ? "Today's reward isrun out.It will be refilled tomorrow."
                  : "Challenge reward is run out.Get more in lucky day.",
            title, false);
    } else {
        // Texts and pictures stay as they were before the reply, and the status is shortened by
        // PreviewText for the log.
        eng::Log::Warning("cash reward reply with an unknown status \"" + PreviewText(status) +
                          "\"; nothing shown");
    }
    // No branch above returns early, so an error or an unknown status uncovers the dialog too.
    CloseWaiting();
}
