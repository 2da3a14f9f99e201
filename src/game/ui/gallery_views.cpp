/*
 * Wires up two sample screens: the page's buttons open the reward dialog or show toasts, and the
 * dialog's buttons close it, show a toast or do both. Each Init finds its widgets by path and
 * skips those the template lacks. The timer found by the page's Init is started in OnShow.
 */
#include "game/ui/gallery_views.h"

#include "engine/ui/image.h"
#include "game/ui/timer_text.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(GalleryPage);
ORB_REGISTER_VIEW(GalleryDialog);

void GalleryPage::Init() {
    timer = Find<TimerText>("Card/row_timer/lb_timer");
    if (timer)
        timer->setCountDownComplete(
            [] { UIMgr::GetView<Toast>()->OpenMsg("The free video is ready"); });
    if (auto* play = Find<UIButton>("btn_play")) {
        // The dialog is looked up at the click, so the page keeps no pointer to it.
        play->OnClick([](UIButton*) { UIMgr::GetView<GalleryDialog>()->Open(); });
    }
    if (auto* settings = Find<UIButton>("TopBar/btn_settings")) {
        settings->OnClick([](UIButton*) { UIMgr::GetView<Toast>()->OpenMsg("Settings saved"); });
    }
    if (auto* upgrade = Find<UIButton>("btn_upgrade")) {
        upgrade->OnClick(
            [](UIButton*) { UIMgr::GetView<Toast>()->OpenMsg("Fire rate upgraded to 1.3/s"); });
    }
    if (auto* locked = Find<UIButton>("btn_locked")) locked->SetDisabled("", false, true);
}

void GalleryPage::OnShow() {
    if (timer) timer->Run();
}

void GalleryDialog::Init() {
    if (auto* close = Find<UIButton>("Panel/btn_close"))
        close->OnClick([this](UIButton*) { Close(); });
    if (auto* claim = Find<UIButton>("Panel/btn_claim")) {
        claim->OnClick([this](UIButton*) {
            // Close only starts the shrink, so the toast opens while the dialog is still on
            // screen.
            Close();
            UIMgr::GetView<Toast>()->OpenMsg("+250 coins");
        });
    }
    if (auto* twice = Find<UIButton>("Panel/btn_double")) {
        // No Close here: the dialog stays open behind the toast.
        twice->OnClick([](UIButton*) {
            UIMgr::GetView<Toast>()->OpenMsg("No video right now, try again later");
        });
    }
}
