#pragma once
// The screen fade on the main camera: a full-screen overlay that uncovers every scene after it
// loads and covers it again when a screen asks before changing scene. In the home scene it also
// turns a back press that no view took into a double-press exit (a toast first, a second press
// within a second quits through the host).
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/component.h"

class Fading : public eng::Component, public eng::RenderLayer {
    ORB_COMPONENT(Fading)
  public:
    /// Picture drawn over the screen; empty for plain black.
    std::string fadeOutTexture;
    float fadeSpeed = 0.8f;
    int drawDepth = -1000;
    float alpha = 1;
    int fadeDir = -1;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    /// Starts fading: 1 covers the screen, -1 uncovers it. Returns fadeSpeed (the seconds the
    /// callers wait before changing scene).
    float BeginFade(int direction);
    /// 1 while a first back press waits for the second.
    int quitGame() const { return *quitGame_; }

    int renderOrder() const override { return eng::layer_order::kFade; }
    void Draw(eng::Renderer& renderer) override;

    static constexpr const char* kQuitToast = "Click again to quit the app";

  private:
    void OnBackKey();
    std::shared_ptr<int> quitGame_ = std::make_shared<int>(0);
    std::shared_ptr<eng::Texture> texture_;
    int sceneSubscription_ = 0;
};
