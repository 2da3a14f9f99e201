#include "game/screens/pause_dialog.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "game/screens/scene_change.h"
#include "game/screens/setting_view.h"
#include "game/session/game_manager.h"
#include "game/ui/back_key.h"
#include "game/ui/fading.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "game/ui/utils_routines.h"

ORB_REGISTER_VIEW(PauseDialog);

namespace {
// In the arena a back press with nothing open is a press on the pause button.
[[maybe_unused]] const bool kArenaBack =
    BackKey::RegisterSceneBack("main", [] { return PauseDialog::PressPauseButton(); });
}  // namespace

void PauseDialog::ShowPauseButton(bool show) {
    GameManager* gm = GameManager::instace();
    if (gm && gm->pause) gm->pause->SetActive(show);
}

bool PauseDialog::PressPauseButton() {
    GameManager* gm = GameManager::instace();
    if (!gm || !gm->pause || !gm->pause->activeInHierarchy()) return false;
    auto* button = gm->pause->GetComponent<UIButton>();
    if (!button || !button->IsInteractable()) return false;
    button->Click();
    return true;
}

void PauseDialog::Init() {
    const std::pair<const char*, void (PauseDialog::*)()> buttons[] = {
        {"Panel/btn_resume", &PauseDialog::Resume},
        {"Panel/btn_home", &PauseDialog::GoHome},
        {"Panel/btn_settings", &PauseDialog::OpenSettings},
    };
    for (const auto& button : buttons) {
        const auto action = button.second;
        if (auto* b = Find<UIButton>(button.first))
            b->OnClick([this, action](UIButton*) { (this->*action)(); });
    }
}

void PauseDialog::OnShow() {
    goingHome_ = false;
    ShowPauseButton(false);
    // A pause during the ramp of the previous one must not be lifted by that ramp.
    if (resume_) resume_->Kill(false);
    resume_.reset();
    eng::Time::SetTimeScale(0);
}

void PauseDialog::Update() {
    Dialog::Update();
    // A click anywhere resumes, except on a button, whose own click decides (RESUME resumes
    // too). Enter (or a gamepad's Start) presses RESUME, the main button.
    if (!eng::Input::GetMouseButtonDown(0) || closing() || goingHome_) return;
    eng::GameObject* hit = eng::EventSystem::Instance().rawPress();
    if (eng::EventSystem::FindHandler(hit, eng::kPointerClick)) return;
    Resume();
}

void PauseDialog::Resume() {
    // A second press while the dialog shrinks would only restart the shrink.
    if (closing() || goingHome_ || !loaded()) return;
    Close();
}

void PauseDialog::OpenSettings() {
    if (closing() || goingHome_) return;
    UIMgr::GetView<SettingView>()->Open();
}

void PauseDialog::GoHome() {
    if (closing() || goingHome_) return;
    goingHome_ = true;
    Utils::StartRoutine(LeaveForHome());
    Close();
}

eng::Routine PauseDialog::LeaveForHome() {
    // Time stays stopped under the fade: nothing in the arena may move, let alone end the run,
    // while the player is on the way out. The fade itself runs on real time.
    eng::GameObject* camera = eng::World::Get().Find(SceneChange::kCameraObject);
    Fading* fading = camera ? camera->GetComponent<Fading>() : nullptr;
    if (!fading) eng::Log::Error("no fade on \"Main Camera\"; going home at once");
    co_await eng::WaitForSecondsRealtime(fading ? fading->BeginFade(1) : 0.0f);
    eng::Log::Trace("回主界面");
    eng::World::Get().LoadScene("menu");
    // The scene changes at the end of this frame, after its physics steps.
    eng::Time::SetTimeScale(1);
    goingHome_ = false;
}

void PauseDialog::OnClose() {
    ShowPauseButton(true);
    if (resume_) resume_->Kill(false);
    eng::Time::SetTimeScale(0);
    if (goingHome_) return;  // the way home sets full speed as the arena goes
    // Linked to the UI manager, which outlives scenes: a ramp cut short would leave the game
    // crawling.
    resume_ = eng::Tweens::Value([] { return eng::Time::timeScale(); },
                                 [](float s) { eng::Time::SetTimeScale(s); }, 1.0f, kResumeSeconds,
                                 UIMgr::Instance());
    resume_->SetEase(eng::Ease::InOutCubic).SetUpdate(true);
}
