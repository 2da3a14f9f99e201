/*
 * Turns fed events into the input state of the current frame, kept in one static struct.
 * BeginFrame clears what lasts a single frame, so it has to run before that frame's events arrive;
 * held flags and the stick outlive it.
 */
#include "engine/platform/input.h"

#include <cmath>

#include "engine/core/process_state.h"
#include "engine/core/screen.h"

namespace eng {

ORB_REGISTER_RESET(ResetStage::Services, "Input", [] { Input::Reset(); });

Vec3 Input::mousePosition() {
    return {s_.fraction.x * Screen::width(), (1 - s_.fraction.y) * Screen::height(), 0};
}

void Input::BeginFrame() {
    s_.down = false;
    s_.up = false;
    s_.scroll = {};
    s_.keys = 0;
    s_.padDown = 0;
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
    // A release without a held pointer reports no up.
    if (s_.held) s_.up = true;
    s_.held = false;
}

void Input::PadPress(PadButton b) {
    s_.padDown |= Bit(b);
    s_.padHeld |= Bit(b);
    if (b == PadButton::B) KeyDown(KeyCode::Escape);
    if (b == PadButton::Start) KeyDown(KeyCode::Return);
}

void Input::Stick(float x) {
    // A NaN or infinite deflection counts as a centred stick.
    s_.stickX = std::isfinite(x) ? Clamp(x, -1.0f, 1.0f) : 0.0f;
}

void Input::ReleaseAll() {
    s_.keysHeld = 0;
    s_.padHeld = 0;
    s_.stickX = 0;
}

float Input::horizontal() {
    float h = 0;
    if (GetKey(KeyCode::Left) || GetKey(KeyCode::A) || GetPadButton(PadButton::Left)) h -= 1;
    if (GetKey(KeyCode::Right) || GetKey(KeyCode::D) || GetPadButton(PadButton::Right)) h += 1;
    // Left held with the stick at 0.5 gives -0.5; Right with it gives 1.5, clamped to 1.
    if (std::fabs(s_.stickX) >= kStickDeadZone) h += s_.stickX;
    return Clamp(h, -1.0f, 1.0f);
}

}  // namespace eng
