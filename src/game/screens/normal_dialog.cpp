/*
 * Shows one message and reports its answer. Open stores the texts, the icon flag and the callback
 * before Dialog::Open, because OnShow fills the panel from those members. Both buttons lead to
 * OnClickOk.
 */
#include "game/screens/normal_dialog.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(NormalDialog);

void NormalDialog::Open(std::function<void()> cb, const std::string& d, const std::string& t,
                        bool connection) {
    callBack = std::move(cb);
    des = d;
    title = t;
    isConnection = connection;
    eng::Log::Info("des:" + des + " title:" + title);
    Dialog::Open();
}

void NormalDialog::Init() {
    lb_title = Find<eng::Text>("Panel/lb_title");
    lb_des = Find<eng::Text>("Panel/lb_des");
    img_wifi = Find("Panel/img_wifi");
    for (const char* path : {"Panel/btn_ok", "Panel/btn_close"}) {
        if (auto* button = Find<UIButton>(path))
            button->OnClick([this](UIButton*) { OnClickOk(); });
    }
    desRect_ = lb_des ? lb_des->GetComponent<eng::RectTransform>() : nullptr;
    // Kept because OnShow overwrites the position: a connection message after a plain one needs
    // the template's place back.
    if (desRect_) InitPos = desRect_->anchoredPosition;
}

void NormalDialog::OnShow() {
    if (img_wifi) img_wifi->SetActive(isConnection);
    if (desRect_) desRect_->anchoredPosition = isConnection ? InitPos : kPlainTextPos;
    if (lb_title && !title.empty()) lb_title->SetText(title);
    if (lb_des && !des.empty()) lb_des->SetText(des);
}

void NormalDialog::OnClickOk() {
    Close();
    // Runs only after Close has been called; an empty std::function is skipped, since calling it
    // would throw.
    if (callBack) callBack();
}
