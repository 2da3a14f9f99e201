#pragma once
// Development aid: measures the frame rate over half-second windows of real time and shows it
// in the top-left corner. Added by the host's debug switch.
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

    /// Length of a measuring window, seconds of real time.
    static constexpr float kWindow = 0.5f;

  private:
    float elapsed_ = 0;
    int frames_ = 0;
    float fps_ = 0;
};
