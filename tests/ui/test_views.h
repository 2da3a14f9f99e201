/*
 * Gives the tests concrete views whose hooks only raise public counters, so a test can open or
 * close a view and then read how often each hook ran. OnDestroy and UpdateData are empty and leave
 * no trace in the counts.
 */
#pragma once
// Sample views for the tests: they use the gallery's templates and count their hooks.
#include <string>

#include "game/ui/dialog.h"
#include "game/ui/full_view.h"

struct HookCounts {
    int init = 0, show = 0, close = 0, back = 0, afterOpen = 0;
};

class TestDialog : public Dialog {
    ORB_VIEW(TestDialog)
  public:
    std::string Path() const override { return "UI/GalleryDialog"; }
    void Init() override { ++hooks.init; }
    void OnShow() override { ++hooks.show; }
    void OnClose() override { ++hooks.close; }
    void OnBack() override { ++hooks.back; }
    void OnDestroy() override {}
    void AfterOpenTween() override { ++hooks.afterOpen; }
    HookCounts hooks;
};

// Shares the path and counting hooks of its base but is a separate type, which lets a test ask for
// two distinct dialogs at once.
class OtherDialog : public TestDialog {
    ORB_VIEW(OtherDialog)
};

class TestPage : public FullView {
    ORB_VIEW(TestPage)
  public:
    std::string Path() const override { return "UI/GalleryPage"; }
    void Init() override { ++hooks.init; }
    void OnShow() override { ++hooks.show; }
    void OnClose() override { ++hooks.close; }
    void UpdateData(int) override {}
    void OnDestroy() override {}
    HookCounts hooks;
};
