#pragma once
// Development aid: measures the frame rate over half-second windows of real time and shows it
// in the top-left corner, with the main thread's CPU per frame, the draw calls and texture
// switches of the frame and the resident memory. Added by the host's debug switch.
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/component.h"

class FpsDisplay : public eng::Component, public eng::RenderLayer {
    ORB_COMPONENT(FpsDisplay)
  public:
    void Update() override;
    void OnEnable() override { eng::Renderer::AddLayer(this); }
    void OnDisable() override { eng::Renderer::RemoveLayer(this); }
    int renderOrder() const override { return eng::layer_order::kDebug; }
    void Draw(eng::Renderer& renderer) override;

    /// Frames per second of the last complete window; 0 before the first.
    float fps() const { return fps_; }
    /// "FPS 60.0".
    std::string text() const;
    /// "CPU 1.92 ms  draws 147  tex 78  75 MB".
    std::string costText() const;

    /// Length of a measuring window, seconds of real time.
    static constexpr float kWindow = 0.5f;

  private:
    float elapsed_ = 0;
    int frames_ = 0;
    float fps_ = 0;
    double cpuAt_ = -1, cpuInWindow_ = 0;
    double cpuMs_ = 0, residentMb_ = 0;
    int drawCalls_ = 0, textureSwitches_ = 0;
};
