#pragma once
// The pause: game time stops the moment it opens, a tap anywhere closes it, and game time then
// ramps back from 0 to full speed over one second (in-out-cubic, on unscaled time) instead of
// jumping. Its picture is all template data.
#include "engine/tween/tween.h"
#include "game/ui/dialog.h"

class PauseDialog : public Dialog {
    ORB_VIEW(PauseDialog)
  public:
    /// Seconds of real time the resume ramp takes.
    static constexpr float kResumeSeconds = 1.0f;

    std::string Path() const override { return "UI/PauseDialog"; }
    bool NeedUpdate() const override { return true; }
    void Init() override {}
    void OnShow() override;
    void Update() override;
    void OnClose() override;
    void OnDestroy() override {}

    /// Whether the time scale is still ramping back after the last pause.
    bool resuming() const { return resume_ && resume_->IsActive(); }

    /// Shows or hides the arena's pause button, when an arena runs.
    static void ShowPauseButton(bool show);

  private:
    eng::Tween::Ptr resume_;
};
