#pragma once
// A slide-in panel of the home screen (an animator with the parameter "appear") that the back
// key closes while it is out, by pressing its own close button, so the press has the button's
// sound and events; one panel a press.
#include "engine/scene/component.h"

class UIButton;

class BackPanel : public eng::Component {
    ORB_COMPONENT(BackPanel)
  public:
    /// The button that closes the panel; set in the scene.
    eng::GameObject* closeButton = nullptr;

    void Fields(eng::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Whether the panel is out (its "appear" is on).
    bool out() const;
    /// Closes the newest panel that is out; false when none is.
    static bool CloseOne();
};
