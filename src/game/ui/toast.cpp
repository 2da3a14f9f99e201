/*
 * Shows a short message and then shrinks its panel away with a delayed tween. Both ways of opening
 * store m_message before opening the view, because OnShow reads it from there.
 */
#include "game/ui/toast.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config_mgr.h"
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
    // The tween works on the panel being lost, so it is stopped before the pointers are cleared.
    // OnShow does nothing while they are null.
    if (tweener) tweener->Kill(false);
    tweener.reset();
    Content = nullptr;
    lb_message = nullptr;
    BaseView::OnSceneObjectLost();
}

void Toast::OnShow() {
    if (!Content || !lb_message) return;
    lb_message->SetText(m_message);
    // The text must be set first, since the height is measured from it: a preferred height of 60
    // gives a panel of 100.
    Content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                       lb_message->preferredHeight() + kPadding);
    // An earlier tween may have shrunk the panel partly or to nothing, so the full scale is
    // restored before the new one starts.
    if (tweener) {
        tweener->Kill(false);
        Content->gameObject()->transform().SetLocalScale({1, 1, 1});
    }
    tweener = eng::Tweens::Scale(Content->gameObject(), 0.0f, kShrinkSeconds);
    tweener->SetEase(eng::Ease::InQuart).SetDelay(kShowSeconds);
}
