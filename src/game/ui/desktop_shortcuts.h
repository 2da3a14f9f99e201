#pragma once
// The desktop's keys beside the back key: F11 (or Alt+Enter) toggles fullscreen and remembers
// it; Enter presses the main button of the current view (the one its template marks "main");
// F12 takes a screenshot (ScreenshotKey); Ctrl+Q quits like closing the window.
// Lives on the UI manager's object, so it works on every screen.
#include "engine/scene/component.h"

class UIButton;
class IView;

class DesktopShortcuts : public eng::Component {
    ORB_COMPONENT(DesktopShortcuts)
  public:
    void Update() override;
    /// The active, interactable main button of a view; nullptr when it has none.
    static UIButton* MainButton(const IView* view);
};
