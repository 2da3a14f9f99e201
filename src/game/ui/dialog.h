#pragma once
// A pop-up: its template holds one frame; the UI manager adds a mask before it and a blank
// after it. Opening pops the frame (0.001 -> 1.1 -> 1.0, out-quad over the whole 0.25 s);
// closing shrinks it (1.1 -> 0, in-quart) with the blank swallowing touches, and only then hides
// and deregisters it. Both run on unscaled time, so they play while the game is paused.
#include "engine/tween/tween.h"
#include "game/ui/base_view.h"

class Dialog : public BaseView {
  public:
    Dialog() = default;
    ~Dialog() override;
    EViewType ViewType() const override { return EViewType::Dialog; }
    void UpdateData(int) override {}
    void Open() override;
    void Show() override;
    void Close() override;
    void Back() override;
    /// Runs when the opening animation ends.
    virtual void AfterOpenTween() {}
    /// Whether the dialog waits on game time while it shows (a card that closes itself, a
    /// button revealed late). Such a dialog asked to open while time stands still (paused)
    /// opens once the game runs again, or its wait would never end.
    virtual bool WaitsOnGameTime() const { return false; }
    /// Runs when the closing animation ends: the base Close.
    virtual void AfterClose();

    eng::GameObject* frame() const { return m_Frame; }
    eng::GameObject* blank() const { return m_Blank; }
    /// Whether the closing animation is running (the blank is up).
    bool closing() const;
    void OnSceneObjectLost() override;

    static constexpr float kOpenUp = 0.2f, kOpenSettle = 0.05f;
    static constexpr float kCloseUp = 0.05f, kCloseDown = 0.2f;

  private:
    void KillTween();
    void OpenWhenTimeRuns();
    eng::GameObject* m_Frame = nullptr;
    eng::GameObject* m_Blank = nullptr;
    eng::Tween::Ptr tween_;
    eng::RoutineHandle deferredOpen_;
    bool openDeferred_ = false;
};
