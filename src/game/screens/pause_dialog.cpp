#include "game/screens/pause_dialog.h"

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/tween/tweens.h"
#include "game/session/game_manager.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(PauseDialog);

void PauseDialog::ShowPauseButton(bool show) {
    GameManager* gm = GameManager::instace();
    if (gm && gm->pause) gm->pause->SetActive(show);
}

void PauseDialog::OnShow() {
    ShowPauseButton(false);
    // A pause during the ramp of the previous one must not be lifted by that ramp.
    if (resume_) resume_->Kill(false);
    resume_.reset();
    eng::Time::SetTimeScale(0);
}

void PauseDialog::Update() {
    Dialog::Update();
    // A second tap while the dialog shrinks would only restart the shrink. Enter (or a
    // gamepad's Start) resumes too.
    const bool resume =
        eng::Input::GetMouseButtonDown(0) || eng::Input::GetKeyDown(eng::KeyCode::Return);
    if (resume && !closing()) Close();
}

void PauseDialog::OnClose() {
    ShowPauseButton(true);
    if (resume_) resume_->Kill(false);
    eng::Time::SetTimeScale(0);
    // Linked to the UI manager, which outlives scenes: a ramp cut short would leave the game
    // crawling.
    resume_ = eng::Tweens::Value([] { return eng::Time::timeScale(); },
                                 [](float s) { eng::Time::SetTimeScale(s); }, 1.0f, kResumeSeconds,
                                 UIMgr::Instance());
    resume_->SetEase(eng::Ease::InOutCubic).SetUpdate(true);
}
