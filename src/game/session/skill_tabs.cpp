/*
 * Runs the skill tabs around the upgrade panel's curType: choosing a tab sets it, and the video
 * button's cover and countdown follow from it. A tap on the button asks the host for a video, and
 * the answer 1 grants a charge, starts that skill's cooldown and refreshes the screen. Charges and
 * video times are kept in PlayerPrefsMgr and not here, so a charge can be granted without a home
 * screen.
 */
#include "game/session/skill_tabs.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/decimal_text.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/upgrade_panel.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/time_mgr.h"
#include "game/ui/timer_text.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

namespace {

constexpr int kScatteringTab = 4;
constexpr int kFrozenTab = 5;
constexpr const char* kTryAgainText = "Try again";

void SetActive(eng::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

/// One charge of the skill of tab type, after a video the host played to its end.
void GrantCharge(int type) {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    // Every type but the frozen tab counts as scattering.
    if (type == kFrozenTab) {
        prefs.SetFrozenProps(prefs.FrozenProps() + 1);
        Utils::Upload103(AnalyticsEvent::kVideoShow, {}, VideoTab::kFrozen);
    } else {
        prefs.SetScatteringProps(prefs.ScatteringProps() + 1);
        Utils::Upload103(AnalyticsEvent::kVideoShow, {}, VideoTab::kScattering);
    }
    // The time is kept per type, so a video for one skill does not make the other one rest.
    prefs.SetRetryTime(type);
    prefs.SaveRecord();
    ++RunStats::Get().skillVideosWatched;
}

}  // namespace

void SkillTabs::OnClickScattering() {
    SelectSkillTab(kScatteringTab, 253, 110, 68);
}

void SkillTabs::OnClickFrozen() {
    SelectSkillTab(kFrozenTab, 20, 228, 221);
}

void SkillTabs::Fields(eng::FieldVisitor& v) {
    v.Ref("timerText", timerText);
    v.Ref("upGradeProPosBtn", upGradeProPosBtn);
    v.Ref("lb_ScatteringCount", lb_ScatteringCount);
    v.Ref("lb_FrozenCount", lb_FrozenCount);
}

void SkillTabs::ShowVideoButton(bool on) {
    if (upGradeProPosBtn) upGradeProPosBtn->gameObject()->SetActive(on);
}

void SkillTabs::SelectSkillTab(int type, uint8_t r, uint8_t g, uint8_t b) {
    UpgradePanel& panel = owner_.upgrades;
    // Set before InitBtnDes below, which reads curType to pick the cooldown it shows.
    panel.curType = type;
    panel.ShowTabContent(type);
    if (panel.upGradeBtn) panel.upGradeBtn->gameObject()->SetActive(false);
    ShowVideoButton(true);
    panel.SetPanelColour(r, g, b);
    ShowSkillCounts();
    InitBtnDes();
    owner_.guide.PulseVideoButton();
}

void SkillTabs::ShowSkillCounts() {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    if (lb_ScatteringCount) {
        lb_ScatteringCount->SetText(std::to_string(prefs.ScatteringProps()) + " owned");
    }
    if (lb_FrozenCount) lb_FrozenCount->SetText(std::to_string(prefs.FrozenProps()) + " owned");
}

eng::GameObject* SkillTabs::CooldownCover() const {
    return upGradeProPosBtn ? upGradeProPosBtn->gameObject()->Find("img_cover") : nullptr;
}

// With 45 seconds gone the result is 75, and from 120 seconds on it is 0. A clock 30 seconds
// behind the saved moment gives an elapsed time of -30, and the 150 that would follow is capped at
// 120.
int SkillTabs::VideoCooldownLeft(int type) {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    const DateTime last = PlayerPrefsMgr::Instance().GetRetryTime(type);
    // No video yet: the store answers the start of 1970.
    if (last == TimeUtil::Make(1970, 1, 1)) return 0;
    // Kept in 64 bits until the cap below has brought the result into the range of an int.
    const int64_t elapsed = duration_cast<seconds>(TimeMgr::Instance().NowTime() - last).count();
    if (elapsed >= kVideoCooldownSeconds) return 0;
    // A clock behind the saved moment (not synced yet, or set back) cannot time the rest: it
    // is a whole rest from now, never a free video nor a wait of years.
    return static_cast<int>(
        std::min<int64_t>(kVideoCooldownSeconds - elapsed, kVideoCooldownSeconds));
}

void SkillTabs::InitBtnDes() {
    eng::GameObject* cover = CooldownCover();
    eng::GameObject* timer = timerText ? timerText->gameObject() : nullptr;
    const int left = VideoCooldownLeft(owner_.upgrades.curType);
    if (left <= 0) {
        SetActive(cover, false);
        SetActive(timer, false);
        return;
    }
    SetActive(cover, true);
    SetActive(timer, true);
    if (!timerText) return;
    timerText->timeValue = left;
    timerText->UpdateText();
    // The countdown lifts the cover by itself, so the button becomes usable without another call
    // of this method.
    timerText->setCountDownComplete([timer, cover] {
        SetActive(timer, false);
        SetActive(cover, false);
    });
    timerText->Run();
}

void SkillTabs::OnClickWatchVideoForPropos() {
    eng::GameObject* cover = CooldownCover();
    // The visible cover is what blocks the tap; the saved time is not read again here.
    if (cover && cover->activeSelf()) return;
    // The guide ends with the request, whatever the host answers later.
    owner_.guide.EndIfShown(true);
    const int curType = owner_.upgrades.curType;
    Utils::Upload103(AnalyticsEvent::kVideoTrigger, {},
                     curType == kFrozenTab ? VideoTab::kFrozen : VideoTab::kScattering);
    // The charge is for the skill the video was asked for, and is granted even when the
    // answer comes after this screen is gone.
    const int type = curType == kFrozenTab ? kFrozenTab : kScatteringTab;
    // The answer may come after the object is destroyed. A handle can tell that, whereas a
    // captured this would dangle, as these tabs live inside the GameManager.
    const eng::ObjectHandle self = owner_.gameObject()->handle();
    GameToPlatform::WatchVideo([self, type](const std::string& payload) {
        eng::GameObject* go = self.get();
        auto* gm = go ? go->GetComponent<GameManager>() : nullptr;
        if (gm) {
            gm->skills.OnSkillVideo(type, payload);
        } else if (ParseDecimalInt(payload) == 1) {
            eng::Log::Error("skill video answered after the home screen closed; charge kept");
            // With no home screen left there are no labels or cover to refresh, so only the grant
            // is made.
            GrantCharge(type);
        }
    });
}

// An answer other than 1 grants nothing and starts no cooldown, so the player can try again at
// once.
void SkillTabs::OnSkillVideo(int type, const std::string& payload) {
    if (ParseDecimalInt(payload) != 1) {
        UIMgr::GetView<Toast>()->OpenMsg(kTryAgainText);
        return;
    }
    // Granted first, because both refreshes read what it stores. InitBtnDes follows the tab
    // selected now, not type: if the player moved from scattering to frozen during the video,
    // scattering gets the charge and the button shows frozen's cooldown.
    GrantCharge(type);
    ShowSkillCounts();
    InitBtnDes();
}
