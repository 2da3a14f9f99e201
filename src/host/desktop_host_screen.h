#pragma once
// The desktop host on screen: ticks its ads in real time, gives the rewarded video's close
// button (and the back key) the pointer while an ad covers the game, and draws the ads and the
// banner above everything but the development aids. Attach after the app, so that input has
// been read when this frame's turn comes.
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "host/desktop_host.h"

class DesktopHostScreen : public eng::WorldSystem, public eng::RenderLayer {
  public:
    explicit DesktopHostScreen(DesktopHost& host) : host_(host) {}
    ~DesktopHostScreen() override { Detach(); }

    /// Joins the frame loop and the render layers.
    void Attach();
    void Detach();

    void BeginFrame() override;
    int renderOrder() const override { return eng::layer_order::kHostOverlay; }
    void Draw(eng::Renderer& renderer) override;

    /// The close button, in reference pixels (720 x 1280, top left origin).
    static constexpr eng::Rect kCloseButton{612, 36, 80, 80};
    /// The banner strip at the bottom, in reference pixels.
    static constexpr eng::Rect kBanner{0, 1180, 720, 100};

  private:
    void DrawAd(eng::Renderer& renderer, float scale) const;
    void DrawBanner(eng::Renderer& renderer, float scale) const;

    DesktopHost& host_;
    bool attached_ = false;
};
