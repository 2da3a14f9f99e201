#pragma once
// Development aid for the scene "screens": opens views one after another, each for a fixed time,
// so every screen can be looked at and screenshotted (view k shows from 1 + k × interval seconds
// on). Without a list it opens every registered view but those in skip, by name. With a toast
// text, each view also shows that toast toastAt seconds after it opened; with hostScreens, the
// host's screens follow the views.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class ScreenPreview : public eng::Component {
    ORB_COMPONENT(ScreenPreview)
  public:
    float interval = 2;
    std::vector<std::string> views;
    std::vector<std::string> skip;
    std::string toast;
    float toastAt = 1;
    /// After the views: the host's banner, rewarded video and full-screen ad.
    bool hostScreens = false;

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;
    /// The views to open, in order.
    std::vector<std::string> Playlist() const;

  private:
    eng::Routine Run();
    eng::Routine HostScreens();
};
