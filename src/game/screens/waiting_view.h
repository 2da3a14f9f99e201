#pragma once
// The waiting cover: an empty dialog over the screen while the game waits for the native host.
// All it shows (a dim mask and a turning spinner) comes from its template.
#include "game/ui/dialog.h"

class WaitingView : public Dialog {
    ORB_VIEW(WaitingView)
  public:
    std::string Path() const override { return "UI/WaitingView"; }
    void Init() override {}
    void OnShow() override {}
    void OnClose() override {}
    void OnDestroy() override {}
};
