#pragma once
// The lucky spin, after every third passed level while the cash-reward programme is on: it
// offers the native host's slot machine. The give-up button shows only after the host's close
// delay (dealayTime of the UI manager). A spin the host accepts, and giving up, both lead on to
// the reward dialog; a spin the host refuses leaves the dialog as it was.
#include <string>

#include "engine/scene/routine.h"
#include "game/ui/dialog.h"

namespace eng {
class GameObject;
}

class LotteryDialog : public Dialog {
    ORB_VIEW(LotteryDialog)
  public:
    std::string Path() const override { return "UI/LotteryDialog"; }
    void Init() override;
    void OnShow() override;
    bool WaitsOnGameTime() const override { return true; }
    void OnClose() override;
    void OnDestroy() override {}

    void OnClickSpin(eng::GameObject* go);
    void OnClickGiveUp(eng::GameObject* go);

    eng::GameObject* btn_giveup = nullptr;

  private:
    eng::RoutineHandle reveal_;
    bool revealRunning_ = false;
};
