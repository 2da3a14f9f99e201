#include "game/bridge/fps_display.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/overlay_text.h"

ORB_REGISTER_COMPONENT(FpsDisplay);

void FpsDisplay::Update() {
    elapsed_ += eng::Time::unscaledDeltaTime();
    ++frames_;
    if (elapsed_ >= kWindow) {
        fps_ = static_cast<float>(frames_) / elapsed_;
        elapsed_ = 0;
        frames_ = 0;
    }
}

std::string FpsDisplay::text() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "FPS %.1f", fps_);
    return buffer;
}

void FpsDisplay::Draw(eng::Renderer& renderer) {
    const float s = renderer.viewWidth() / static_cast<float>(eng::Renderer::kReferenceWidth);
    const eng::Rect box{8 * s, 8 * s, 170 * s, 44 * s};
    renderer.FillRect(box, eng::Color::FromBytes(0, 0, 0, 150));
    eng::DrawOverlayText(renderer, text(), box, std::max(8, static_cast<int>(26 * s)),
                         eng::Color::FromBytes(120, 255, 140));
}
