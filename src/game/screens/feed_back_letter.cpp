/*
 * Takes one line of text from the player and sends it as an analytics event, then moves on to the
 * next level. OnShow opens a keyboard on the input box, Update watches for its end, and
 * OnClickSend or OnClickCancel finishes the dialog. Both routes close first and then call
 * NextLevel, and sending_ keeps that to one route per show.
 */
#include "game/screens/feed_back_letter.h"

#include "engine/ui/input_field.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/screens/level_pass_flow.h"
#include "game/screens/waiting_view.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(FeedBackLetter);

void FeedBackLetter::Init() {
    input_bg = Find<eng::InputField>("Panel/input_bg");
    mask = Find("Panel/mask");
    if (auto* cancel = Find<UIButton>("Panel/btn_cancel")) {
        cancel->OnClick([this](UIButton*) { OnClickCancel(); });
    }
    if (auto* send = Find<UIButton>("Panel/btn_send")) {
        send->OnClick([this](UIButton*) { OnClickSend(); });
    }
}

void FeedBackLetter::OnShow() {
    sending_ = false;
    if (mask) mask->SetActive(false);
    keyboard = DesktopKeyboard::Open(input_bg, "");
}

void FeedBackLetter::Update() {
    if (keyboard && keyboard->done()) {
        // Text and end reason are both read before the reset destroys the keyboard.
        if (input_bg) input_bg->SetText(keyboard->text());
        const bool send = keyboard->endedByEnter();
        keyboard.reset();
        // Enter in the box sends the letter, as its hint says; a click elsewhere only ends the
        // typing.
        if (send) {
            if (auto* button = Find<UIButton>("Panel/btn_send")) button->Click();
        }
    }
}

void FeedBackLetter::OnClose() {
    if (keyboard) keyboard->Hide();
    keyboard.reset();
}

void FeedBackLetter::OnClickCancel() {
    // Once a letter is sent, the timers below close the dialog; cancelling too would call
    // NextLevel twice.
    if (sending_) return;
    Close();
    LevelPass::NextLevel();
}

void FeedBackLetter::OnClickSend() {
    if (sending_) return;
    sending_ = true;
    PlayerPrefsMgr::Instance().SetShowRateDialog(false);
    // The text is read from the box, so Update must have copied the typed line there first.
    Utils::Upload103(AnalyticsEvent::kFeedback, {}, input_bg ? input_bg->text() : std::string());
    UIMgr::GetView<WaitingView>()->Open();
    WaitForSeconds(kWaitingSeconds, [this] {
        UIMgr::GetView<WaitingView>()->Close();
        if (mask) mask->SetActive(true);
        WaitForSeconds(kThanksSeconds, [this] {
            Close();
            LevelPass::NextLevel();
        });
    });
}
