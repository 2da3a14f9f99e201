/*
 * Fills the defeat screen, holds the arena while it shows, and leads to one of two exits. Open
 * stores the run's figures before the base class opens the view, and OnShow then picks the
 * variant, starts the timers and writes those figures into the widgets. A revive goes from
 * OnClickWatchVideo through the host's reply to RewardVideo; giving up, by button or by countdown,
 * goes through OnClickBackHome. Both exits call Close, and OnClose gives back what OnShow took
 * away. The countdown tween and the delay routine call back into the dialog, so both are stopped
 * when it closes or loses its scene object.
 */
#include "game/screens/die_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/decimal_text.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/text_preview.h"
#include "game/bridge/utils.h"
#include "game/config/sound_ids.h"
#include "game/screens/natual_reward_dialog.h"
#include "game/screens/pause_dialog.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/fading.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "game/ui/utils_routines.h"

ORB_REGISTER_VIEW(DieDialog);

namespace {
// The hint's arrow runs along the level bar: x = (value + 1) * 0.5 * 590 - 300, at a fixed
// height over the hint box.
constexpr float kArrowSpan = 590;
constexpr float kArrowShift = 300;
constexpr float kArrowY = 130;

// Covers the screen with the camera's fade, then loads the home scene. Runs on the UI
// manager's component, so it outlives the dialog's close.
eng::Routine ReturnHome() {
    // Looked up by name when the routine runs. With no camera or no Fading on it the wait is 0 and
    // the scene still loads, so a missing fade never blocks the way home.
    eng::GameObject* camera = eng::World::Get().Find("Main Camera");
    Fading* fading = camera ? camera->GetComponent<Fading>() : nullptr;
    if (!fading) eng::Log::Error("no fade on \"Main Camera\"; going home at once");
    const float wait = fading ? fading->BeginFade(1) : 0.0f;
    co_await eng::WaitForSeconds(wait);
    eng::Log::Trace("回主界面");
    eng::World::Get().LoadScene("menu");
}
}  // namespace

// Truncates toward zero: progress 0.25 gives 75, and 0.996 leaves 0.4, which reads as 0. Nothing
// is clamped, so the caller has to keep progress within 0..1; 1.25 would give -25.
int DieDialog::RestPercent(float progress) {
    const float rest = (1.0f - progress) * 100.0f;
    return static_cast<int>(std::trunc(rest));
}

std::string DieDialog::HintText(float progress) {
    return std::string(kHintFormatHead) + std::to_string(RestPercent(progress)) + kHintFormatTail;
}

eng::Vec2 DieDialog::ArrowPosition(float progress) {
    // Progress 0 gives 0.5 * 590 - 300 = -5, progress 0.5 gives 142.5 and progress 1 gives 290, so
    // the arrow covers only the right half of the span.
    return {(progress + 1.0f) * 0.5f * kArrowSpan - kArrowShift, kArrowY};
}

void DieDialog::Open(std::string levelText, std::string scoreText, float progress) {
    // OnShow reads these three fields, so they must be set before Dialog::Open.
    level = std::move(levelText);
    score = std::move(scoreText);
    value = progress;
    SoundFx::Sting(SoundId::kDefeat);
    Dialog::Open();
}

// Widgets are found by their path in the prefab, so renaming an object there breaks the link. Code
// that uses these pointers checks them for null first. The give-up button is kept in a field
// because OnShow hides and later shows it; the revive button needs only its handler.
void DieDialog::Init() {
    img_slider = Find<eng::Image>("Panel/imgbg/img_slider");
    lb_seconds = Find<eng::Text>("Panel/imgbg/lb_seconds");
    lb_score = Find<eng::Text>("Panel/level_status/score");
    level_left_text = Find<eng::Text>("Panel/level_status/level_left_text");
    img_valueSlider = Find<eng::Image>("Panel/level_status/bar_level/content");
    lb_des = Find<eng::Text>("Panel/img_desbg/lb_des");
    img_arrow = Find<eng::Image>("Panel/img_desbg/img_arrow");
    level_square_right = Find<eng::Image>("Panel/level_status/level_square_right");
    lb_failed = Find("Panel/lb_failed");
    img_natural = Find<eng::Image>("Panel/img_natural");
    btn_giveup = Find<UIButton>("Panel/btn_backHome");
    if (auto* revive = Find<UIButton>("Panel/btn_watchVideo")) {
        revive->OnClick([this](UIButton* b) { OnClickWatchVideo(b ? b->gameObject() : nullptr); });
    }
    if (btn_giveup) {
        btn_giveup->OnClick(
            [this](UIButton* b) { OnClickBackHome(b ? b->gameObject() : nullptr); });
    }
}

// The tween writes through a raw image pointer and the delay routine touches the give-up button,
// so both stop here. Clearing the pointers makes the null checks elsewhere skip widgets that are
// gone.
void DieDialog::OnSceneObjectLost() {
    KillCountdown();
    if (delay_routine) StopCoroutine(delay_routine);
    delay_routine = {};
    lb_seconds = nullptr;
    img_slider = img_valueSlider = img_arrow = level_square_right = img_natural = nullptr;
    lb_score = level_left_text = lb_des = nullptr;
    lb_failed = nullptr;
    btn_giveup = nullptr;
    Dialog::OnSceneObjectLost();
}

void DieDialog::SetActive(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Switches the box around a widget, so its background and neighbours go with it: hiding the parent
// of img_slider also hides lb_seconds.
void DieDialog::SetParentActive(eng::Component* c, bool on) {
    if (c && c->gameObject()->parent()) c->gameObject()->parent()->SetActive(on);
}

// Switches only the component and leaves the player object active. Does nothing when either is not
// found.
void DieDialog::SetCannonEnabled(bool on) {
    eng::GameObject* player = eng::World::Get().Find("Player");
    eng::Component* cannon = player ? player->GetComponentByName("Player") : nullptr;
    if (cannon) cannon->SetEnabled(on);
}

// Sets each piece both ways, so a dialog shown again in the other variant keeps nothing from the
// last one.
void DieDialog::ShowVariant(bool programme) {
    SetParentActive(lb_des, programme);
    SetActive(level_square_right, programme);
    SetParentActive(img_slider, programme);
    if (lb_failed) lb_failed->SetActive(!programme);
    SetActive(img_natural, !programme);
}

// Without the bar there is no countdown, and so no giving up by itself.
void DieDialog::StartCountdown() {
    if (!img_slider) return;
    // The tween's getter reads the fill from the image, so a bar left part empty by an earlier
    // show is refilled first.
    img_slider->fillAmount = 1;
    eng::Image* slider = img_slider;
    tweener = eng::Tweens::Value([slider] { return slider->fillAmount; },
                                 [slider](float f) { slider->fillAmount = f; }, 0.0f,
                                 kCountdownSeconds, slider);
    ShowSecondsLeft(kCountdownSeconds);
    tweener->OnUpdate([this] {
        if (tweener) ShowSecondsLeft(kCountdownSeconds - tweener->elapsed());
    });
    tweener->OnComplete([this] {
        // Dropped before giving up, so the KillCountdown inside OnClickBackHome finds no tween and
        // does not kill this one from its own callback.
        tweener.reset();
        eng::Log::Info("倒计时结束了");
        OnClickBackHome(nullptr);
    });
}

// Rounds up, so 9.2 seconds left reads "10 s", 0.1 reads "1 s", and "0 s" comes only at the end.
// Time run past the end is held at 0.
void DieDialog::ShowSecondsLeft(float seconds) {
    if (!lb_seconds) return;
    lb_seconds->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))) +
                        " s");
}

// May be called repeatedly: once the pointer is reset, a further call does nothing.
void DieDialog::KillCountdown() {
    if (tweener) tweener->Kill(false);
    tweener.reset();
}

void DieDialog::OnShow() {
    // 1. The way out shows only after the host's delay (game time).
    SetActive(btn_giveup, false);
    // A delay still pending from an earlier show would bring the button up too early.
    if (delay_routine) StopCoroutine(delay_routine);
    // LoadingMgr::ReadCloseDelayAB sets this value from the host's answer; without a UI manager
    // the delay is 0.
    const float delay = UIMgr::Instance() ? UIMgr::Instance()->dealayTime : 0.0f;
    delay_routine = WaitForSeconds(delay, [this] {
        // The routine is ending, so its handle is cleared to keep later code from stopping it
        // again.
        delay_routine = {};
        SetActive(btn_giveup, true);
    });

    // 2.-3. The cash-reward variant (hint, reward square, countdown) or the plain one.
    const bool programme = GameModel::Instance().IsOpenLuckyDogSystem();
    ShowVariant(programme);
    KillCountdown();
    if (programme) {
        StartCountdown();
    } else if (btn_giveup) {
        // The caption may sit on the button itself or on a child, so both are tried.
        eng::Text* label = btn_giveup->GetComponent<eng::Text>();
        if (!label) label = btn_giveup->gameObject()->GetComponentInChildren<eng::Text>(true);
        if (label) label->SetText(kGiveUpText);
    }

    // 4.-7. The arena holds still underneath.
    ShowLevelStatus(false);
    Utils::Upload103(AnalyticsEvent::kContinueShow);
    PauseDialog::ShowPauseButton(false);
    SetCannonEnabled(false);

    // 8.-10. The figures of the lost run.
    if (lb_score) lb_score->SetText(score);
    if (level_left_text) level_left_text->SetText(level);
    if (img_valueSlider) img_valueSlider->fillAmount = value;
    if (lb_des) lb_des->SetText(HintText(value));
    if (img_arrow) {
        if (auto* rt = img_arrow->GetComponent<eng::RectTransform>())
            rt->anchoredPosition = ArrowPosition(value);
    }
}

// The countdown stops before the video starts, or it could give up while the player watches. Only
// OnShow starts it again, so after a failed video the dialog waits for a press.
void DieDialog::OnClickWatchVideo(eng::GameObject*) {
    eng::Log::Trace("看视频");
    Utils::Upload103(AnalyticsEvent::kContinueClick, {}, ContinueClickTab::kWatchVideo);
    KillCountdown();
    Utils::Upload103(AnalyticsEvent::kVideoTrigger, {}, VideoTab::kRevive);
    GameToPlatform::WatchVideo([this](const std::string& payload) { RewardVideo(payload); });
}

// Three outcomes: a reply that is not a number is only logged, a number other than 1 shows the
// try-again toast and leaves the dialog as it is, and 1 revives if the dialog is still showing.
void DieDialog::RewardVideo(const std::string& isSuccess) {
    const auto n = ParseDecimalInt(isSuccess);
    if (!n) {
        eng::Log::Error("revive video reply \"" + PreviewText(isSuccess, 80) +
                        "\" is not a number; ignored");
        return;
    }
    if (*n != 1) {
        UIMgr::GetView<Toast>()->OpenMsg(kTryAgainText);
        return;
    }
    // A reply that comes after the dialog went away (given up) must not revive a run that is
    // over.
    if (!loaded() || !gameObject()->activeSelf() || closing()) {
        eng::Log::Error("revive video reply after the defeat dialog closed; ignored");
        return;
    }
    Close();
    if (GameManager* gm = GameManager::instace()) gm->ReLive();
    SoundFx::Sting(SoundId::kRevive);
    Utils::Upload103(AnalyticsEvent::kVideoShow, {}, VideoTab::kRevive);
    eng::Log::Trace("看视频成功了");
}

// Shared by the button and the countdown, which passes null.
void DieDialog::OnClickBackHome(eng::GameObject*) {
    // A give-up press in the countdown's last moments must not be followed by the countdown's
    // own give-up.
    KillCountdown();
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    // Only a stored -1 becomes 0; other values stay as they are.
    if (prefs.ShowSkillGuide() == -1) prefs.SetShowSkillGuide(0);
    Utils::Upload103(AnalyticsEvent::kContinueClick, {}, ContinueClickTab::kBackHome);
    Utils::StartRoutine(ReturnHome());
    Close();
}

// Mirrors OnShow for both exits: whatever OnShow hides or disables in the arena has to be restored
// here.
void DieDialog::OnClose() {
    PauseDialog::ShowPauseButton(true);
    ShowLevelStatus(true);
    SetCannonEnabled(true);
    KillCountdown();
    if (delay_routine) StopCoroutine(delay_routine);
    delay_routine = {};
}
