#pragma once
// The rating prompt after a passed level: rate the game in the store, or say no and be asked
// for feedback instead. Every way out ends with the next level.
#include "game/screens/yes_no_dialog.h"

class RateView : public YesNoDialog {
    ORB_VIEW(RateView)
  public:
    std::string Path() const override { return "UI/RateView"; }
    void OnShow() override;
    /// Rate: never ask again, open the store page, close, next level.
    void OnClickOk() override;
    /// No: ask for feedback instead.
    void OnClickNo() override;
};
