#pragma once
// The desktop host on screen: ticks its ads and the slot screen in real time, gives their close
// buttons (and the back key) the pointer while one covers the game, and draws the ads, the
// programme's slot screen, page and cash-out screen, and the banner above everything but the
// development aids. Attach after the app, so that input has been read when this frame's turn comes.
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "host/desktop/desktop_host.h"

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
    /// The programme page's "GOT IT" button (the cash-out screen's "NOT YET"), in reference
    /// pixels.
    static constexpr eng::Rect kDetailButton{210, 1000, 300, 104};
    /// The banner strip at the bottom, in reference pixels.
    static constexpr eng::Rect kBanner{0, 1180, 720, 100};

  private:
    void DrawAd(eng::Renderer& renderer, float scale) const;
    void DrawBanner(eng::Renderer& renderer, float scale) const;
    /// The close button at kCloseButton (every screen of the host that has one).
    static void DrawCloseButton(eng::Renderer& renderer, float scale);
    // The programme's screens (desktop_host_cash_screens.cpp).
    void DrawSlot(eng::Renderer& renderer, float scale) const;
    void DrawDetail(eng::Renderer& renderer, float scale) const;
    void DrawCashOut(eng::Renderer& renderer, float scale) const;

    DesktopHost& host_;  // the programme's page reads its budget (which rolls the day over)
    bool attached_ = false;
};
