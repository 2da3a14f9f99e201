#pragma once
// The pause: game time stops the moment it opens; RESUME (or a click anywhere off the other
// buttons) closes it, and game time then ramps back from 0 to full speed over one second
// (in-out-cubic, on unscaled time) instead of jumping. HOME leads back to the home screen with
// time still stopped (the level starts again next time, no defeat counted); SETTINGS opens the
// settings dialog over it.
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "game/ui/dialog.h"

class PauseDialog : public Dialog {
    ORB_VIEW(PauseDialog)
  public:
    /// Seconds of real time the resume ramp takes.
    static constexpr float kResumeSeconds = 1.0f;

    std::string Path() const override { return "UI/PauseDialog"; }
    bool NeedUpdate() const override { return true; }
    void Init() override;
    void OnShow() override;
    void Update() override;
    void OnClose() override;
    void OnDestroy() override {}

    /// Closes the dialog; game time ramps back once it has shrunk.
    void Resume();
    /// Leaves the arena for the home screen.
    void GoHome();
    /// Opens the settings dialog over the pause.
    void OpenSettings();

    /// Whether the time scale is still ramping back after the last pause.
    bool resuming() const { return resume_ && resume_->IsActive(); }
    /// HOME was pressed: the home screen loads once the fade has covered the arena.
    bool goingHome() const { return goingHome_; }

    /// Shows or hides the arena's pause button, when an arena runs.
    static void ShowPauseButton(bool show);
    /// The arena's pause button, pressed by the back key when no view is open; false when there
    /// is none to press (no arena, or the button is hidden).
    static bool PressPauseButton();

  private:
    eng::Routine LeaveForHome();
    eng::Tween::Ptr resume_;
    bool goingHome_ = false;
};
