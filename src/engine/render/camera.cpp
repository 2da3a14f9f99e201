/*
 * Converts between world positions and pixels for an orthographic camera and keeps a list of the
 * enabled cameras. The conversions measure from the camera's position, which lands in the middle
 * of the screen, and scale by pixelsPerUnit().
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

ORB_REGISTER_COMPONENT(Camera);

namespace {
std::vector<Camera*>& Cameras() {
    ORB_RESET_BY("World: each camera leaves it when destroyed");
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::Fields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

// The camera enabled longest ago is the main one; when it is disabled the next takes over, and
// enabling it again puts it last.
Camera* Camera::main() {
    return Cameras().empty() ? nullptr : Cameras().front();
}

float Camera::pixelsPerUnit() const {
    // The view is 2 * orthographicSize units high: height 1080 and size 5 give 108 pixels a unit.
    // A size of 0 or less counts as 1, which avoids a division by zero.
    return Screen::height() / (2 * (orthographicSize > 0 ? orthographicSize : 1));
}

float Camera::halfWidth() const {
    return orthographicSize * static_cast<float>(Screen::width()) /
           static_cast<float>(Screen::height());
}

// View pixels count y downwards from the top, so the world offset is subtracted; screen points
// count it upwards.
Vec2 Camera::WorldToViewPixel(Vec3 world) const {
    Vec3 cam = gameObject()->transform().position();
    float k = pixelsPerUnit();
    return {(world.x - cam.x) * k + Screen::width() * 0.5f,
            Screen::height() * 0.5f - (world.y - cam.y) * k};
}

// Undoes WorldToScreenPoint for x and y; z is passed on unchanged.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 cam = gameObject()->transform().position();
    float k = pixelsPerUnit();
    return {(screen.x - Screen::width() * 0.5f) / k + cam.x,
            (screen.y - Screen::height() * 0.5f) / k + cam.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 cam = gameObject()->transform().position();
    float k = pixelsPerUnit();
    return {(world.x - cam.x) * k + Screen::width() * 0.5f,
            (world.y - cam.y) * k + Screen::height() * 0.5f, 0};
}

}  // namespace eng
