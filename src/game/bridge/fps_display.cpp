#include "game/bridge/fps_display.h"

#include <cstdio>

#include "engine/core/time.h"
#include "engine/scene/component_registry.h"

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
