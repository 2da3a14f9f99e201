#include "game/session/panel_scroll.h"

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace PanelScroll {

float WorldX(eng::RectTransform* content) {
    eng::Camera* camera = eng::Camera::main();
    if (!content || !camera) return 0;
    // Once a frame at most: the same pass the frame draws with.
    eng::UiSystem::Instance().BuildForFrame();
    const eng::Vec2 px = content->mapping().ToPixels(content->placement().origin);
    const eng::Vec3 screen{px.x, static_cast<float>(eng::Screen::height()) - px.y, 0};
    return camera->ScreenToWorldPoint(screen).x;
}

}  // namespace PanelScroll
