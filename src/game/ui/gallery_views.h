#pragma once
// The two sample screens of the UI gallery (a development aid): a page with the common widgets
// and a reward dialog over it.
#include "game/ui/dialog.h"
#include "game/ui/full_view.h"

namespace eng {
class Text;
}
class TimerText;
class UIButton;

class GalleryPage : public FullView {
    ORB_VIEW(GalleryPage)
  public:
    std::string Path() const override { return "UI/GalleryPage"; }
    void Init() override;
    void OnShow() override;
    void UpdateData(int) override {}
    void OnClose() override {}
    void OnDestroy() override {}

    TimerText* timer = nullptr;
};

class GalleryDialog : public Dialog {
    ORB_VIEW(GalleryDialog)
  public:
    std::string Path() const override { return "UI/GalleryDialog"; }
    void Init() override;
    void OnShow() override {}
    void OnClose() override {}
    void OnDestroy() override {}
};
