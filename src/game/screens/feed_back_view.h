#pragma once
// The feedback question after the rating prompt was declined: yes opens the feedback letter,
// no goes on to the next level.
#include "game/screens/yes_no_dialog.h"

class FeedBackView : public YesNoDialog {
    ORB_VIEW(FeedBackView)
  public:
    std::string Path() const override { return "UI/FeedBackView"; }
    void OnShow() override;
    void OnClickOk() override;
    void OnClickNo() override;
};
