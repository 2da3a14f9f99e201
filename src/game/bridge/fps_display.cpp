/*
 * Adds up frames, unscaled time and CPU time in Update until a window is full, then turns them
 * into the averages that text and costText format. The two draw counters bypass the window: Draw
 * reads them afresh from the renderer and prints them in the same pass.
 */
#include "game/bridge/fps_display.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/platform/frame_stats.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/overlay_text.h"

ORB_REGISTER_COMPONENT(FpsDisplay);

void FpsDisplay::Update() {
    const double cpu = eng::ThreadCpuSeconds();
    // A negative cpuAt_ means there is no earlier reading, so the first frame adds no CPU time.
    if (cpuAt_ >= 0) cpuInWindow_ += cpu - cpuAt_;
    cpuAt_ = cpu;
    elapsed_ += eng::Time::unscaledDeltaTime();
    ++frames_;
    // 30 frames in 0.5 s give 60 FPS, and 0.06 s of CPU time over them gives 2 ms a frame. frames_
    // was just incremented, so neither divisor is zero.
    if (elapsed_ >= kWindow) {
        fps_ = static_cast<float>(frames_) / elapsed_;
        cpuMs_ = 1000 * cpuInWindow_ / frames_;
        residentMb_ = eng::ReadMemory().residentMb;
        elapsed_ = 0;
        frames_ = 0;
        cpuInWindow_ = 0;
    }
}

std::string FpsDisplay::costText() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "CPU %.2f ms  draws %d  tex %d  %.0f MB", cpuMs_,
                  drawCalls_, textureSwitches_, residentMb_);
    return buffer;
}

std::string FpsDisplay::text() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "FPS %.1f", fps_);
    return buffer;
}

void FpsDisplay::Draw(eng::Renderer& renderer) {
    // What the frame drew before this layer: everything but the debug aids.
    drawCalls_ = renderer.drawCalls();
    textureSwitches_ = renderer.textureSwitches();
    // At half the reference width s is 0.5, which makes the upper box 85 by 22 and its text size
    // 13; sizes stop shrinking at 8.
    const float s = renderer.viewWidth() / static_cast<float>(eng::Renderer::kReferenceWidth);
    const eng::Rect box{8 * s, 8 * s, 170 * s, 44 * s};
    const eng::Rect costBox{8 * s, 52 * s, 420 * s, 32 * s};
    renderer.FillRect(box, eng::Color::FromBytes(0, 0, 0, 150));
    renderer.FillRect(costBox, eng::Color::FromBytes(0, 0, 0, 150));
    const eng::Color green = eng::Color::FromBytes(120, 255, 140);
    eng::DrawOverlayText(renderer, text(), box, std::max(8, static_cast<int>(26 * s)), green);
    eng::DrawOverlayText(renderer, costText(), costBox, std::max(8, static_cast<int>(18 * s)),
                         green);
}
