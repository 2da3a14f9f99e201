#include "engine/platform/input.h"

#include "engine/core/screen.h"

namespace eng {

Vec3 Input::mousePosition() {
    return {s_.fraction.x * Screen::width(), (1 - s_.fraction.y) * Screen::height(), 0};
}

void Input::BeginFrame() {
    s_.down = false;
    s_.up = false;
    s_.scroll = {};
    s_.keys = 0;
    s_.text.clear();
}

void Input::PointerDown(Vec2 fraction) {
    s_.fraction = fraction;
    s_.down = true;
    s_.held = true;
}

void Input::PointerMove(Vec2 fraction) {
    s_.fraction = fraction;
}

void Input::PointerUp() {
    if (s_.held) s_.up = true;
    s_.held = false;
}

}  // namespace eng
