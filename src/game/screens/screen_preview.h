#pragma once
// Development aid for the scene "screens": opens the listed views one after another, each for
// a fixed time, so every screen can be looked at and screenshotted at a known frame (view k
// shows from 1 + k × interval seconds on).
#include <string>
#include <vector>

#include "engine/scene/component.h"

class ScreenPreview : public eng::Component {
    ORB_COMPONENT(ScreenPreview)
  public:
    float interval = 2;
    std::vector<std::string> views;

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;

  private:
    eng::Routine Run();
};
