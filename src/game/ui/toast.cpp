#include "game/ui/toast.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config_mgr.h"
#include "game/ui/dialog.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(Toast);

void Toast::Open(const std::string& key) {
    if (key.empty()) return;
    m_message = ConfigMgr::Instance().GetMessage(key);
    BaseView::Open();
}

void Toast::OpenMsg(const std::string& msg) {
    m_message = msg;
    BaseView::Open();
}

void Toast::Init() {
    Content = Find<eng::RectTransform>("Content");
    lb_message = Find<eng::Text>("Content/lb_message");
    if (lb_message) lb_message->SetText("");
}

void Toast::OnSceneObjectLost() {
    if (tweener) tweener->Kill(false);
    tweener.reset();
    Content = nullptr;
    lb_message = nullptr;
    restKnown_ = false;
    BaseView::OnSceneObjectLost();
}

void Toast::PlaceClearOfDialog() {
    if (!restKnown_) {
        rest_ = Content->anchoredPosition;
        restKnown_ = true;
    }
    Content->anchoredPosition = rest_;
    // Under the open dialog's panel when there is room, else over it; never on its buttons. Only
    // a panel centred in its dialog (the usual layout) is measured.
    UIMgr* ui = UIMgr::Instance();
    const auto* dialog = ui ? dynamic_cast<const Dialog*>(ui->TopView()) : nullptr;
    eng::GameObject* frame = dialog ? dialog->frame() : nullptr;
    auto* panel = frame ? frame->GetComponent<eng::RectTransform>() : nullptr;
    auto* root = gameObject() ? gameObject()->GetComponent<eng::RectTransform>() : nullptr;
    if (!panel || !root || panel->anchorMin.x != 0.5f || panel->anchorMin.y != 0.5f ||
        panel->anchorMax.x != 0.5f || panel->anchorMax.y != 0.5f)
        return;
    const float screen = root->rect().h;
    const float half = 0.5f * Content->rect().h;
    // The toast's anchor sits at its own fraction of the screen's height; work from the centre.
    const float anchorY = (Content->anchorMin.y - 0.5f) * screen;
    const float bottom = panel->anchoredPosition.y - 0.5f * panel->sizeDelta.y;
    const float top = panel->anchoredPosition.y + 0.5f * panel->sizeDelta.y;
    const float below = bottom - kGap - half;
    const float above = top + kGap + half;
    float y = rest_.y + anchorY;
    if (y + half < bottom || y - half > top) return;  // clear already
    // A tall panel may leave a band narrower than the toast and both gaps: the toast then sits in
    // the middle of the wider band, if it fits there at all.
    const float bandBelow = bottom + 0.5f * screen, bandAbove = 0.5f * screen - top;
    if (below - half > -0.5f * screen + kGap) {
        y = below;
    } else if (above + half < 0.5f * screen - kGap) {
        y = above;
    } else if (std::max(bandBelow, bandAbove) >= 2 * half) {
        y = bandBelow >= bandAbove ? bottom - 0.5f * bandBelow : top + 0.5f * bandAbove;
    } else {
        return;
    }
    Content->anchoredPosition = {rest_.x, y - anchorY};
}

void Toast::OnShow() {
    if (!Content || !lb_message) return;
    lb_message->SetText(m_message);
    Content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                       lb_message->preferredHeight() + kPadding);
    if (tweener) {
        tweener->Kill(false);
        Content->gameObject()->transform().SetLocalScale({1, 1, 1});
    }
    PlaceClearOfDialog();
    tweener = eng::Tweens::Scale(Content->gameObject(), 0.0f, kShrinkSeconds);
    tweener->SetEase(eng::Ease::InQuart).SetDelay(kShowSeconds);
}
