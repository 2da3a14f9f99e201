#pragma once
// Development aid: measures the frame rate over half-second windows of real time and shows it
// in the top-left corner. Added by the host's debug switch.
#include <string>

#include "engine/scene/component.h"

class FpsDisplay : public eng::Component {
    ORB_COMPONENT(FpsDisplay)
  public:
    void Update() override;

    /// Frames per second of the last complete window; 0 before the first.
    float fps() const { return fps_; }
    /// "FPS 60.0".
    std::string text() const;

    /// Length of a measuring window, seconds of real time.
    static constexpr float kWindow = 0.5f;

  private:
    float elapsed_ = 0;
    int frames_ = 0;
    float fps_ = 0;
};
