#pragma once
// One pointer (mouse or first touch), a few keys and one gamepad, as the frame sees them: down,
// held and up per frame. Fed by the platform (SDL events or an input script) at the start of
// each frame. Steering and firing gather the keyboard and the gamepad into one answer.
#include <string>

#include "engine/scene/math.h"

namespace eng {

/// Quit is Ctrl+Q, the desktop's way to leave at once.
enum class KeyCode { Escape, Return, Backspace, Left, Right, F1, F2, Space, A, D, F11, F12, Quit };
/// Gamepad buttons the game uses (SDL's game controller layout: A is the bottom face button).
enum class PadButton { A, B, Start, Left, Right };

namespace detail {
struct InputState {
    bool down = false, held = false, up = false;
    Vec2 fraction{0.5f, 0.5f};
    Vec2 scroll{};
    unsigned keys = 0;      // went down this frame
    unsigned keysHeld = 0;  // held now
    unsigned padDown = 0, padHeld = 0;
    float stickX = 0;
    std::string text;
};
}  // namespace detail

class Input {
  public:
    /// Stick deflection below this counts as none.
    static constexpr float kStickDeadZone = 0.25f;

    /// Only button 0 (the pointer) exists.
    static bool GetMouseButtonDown(int button) { return button == 0 && s_.down; }
    static bool GetMouseButton(int button) { return button == 0 && (s_.held || s_.down); }
    static bool GetMouseButtonUp(int button) { return button == 0 && s_.up; }
    /// Pointer position in screen pixels, origin at the bottom left of the game view.
    static Vec3 mousePosition();
    /// Pointer position as fractions of the game view, origin top left.
    static Vec2 pointerFraction() { return s_.fraction; }
    /// Mouse-wheel movement this frame, in notches: y up (away from the player) is positive,
    /// x to the right is positive.
    static Vec2 mouseScrollDelta() { return s_.scroll; }
    static int touchCount() { return s_.held || s_.down ? 1 : 0; }
    /// Went down this frame (a gamepad's B counts as Escape, its Start as Return).
    static bool GetKeyDown(KeyCode key) { return (s_.keys & Bit(key)) != 0; }
    /// Held now (or pressed this frame).
    static bool GetKey(KeyCode key) { return ((s_.keys | s_.keysHeld) & Bit(key)) != 0; }
    static bool GetPadButton(PadButton b) { return ((s_.padDown | s_.padHeld) & Bit(b)) != 0; }
    static float stickX() { return s_.stickX; }
    /// Steering, -1 (left) to 1 (right): arrows, A/D, the d-pad and the left stick together.
    static float horizontal();
    /// Firing held: Space or the gamepad's A.
    static bool fireHeld() { return GetKey(KeyCode::Space) || GetPadButton(PadButton::A); }
    /// Text typed this frame (UTF-8).
    static const std::string& inputString() { return s_.text; }

    // Platform side.
    static void BeginFrame();
    static void PointerDown(Vec2 fraction);
    static void PointerMove(Vec2 fraction);
    static void PointerUp();
    static void Scroll(Vec2 notches) { s_.scroll = s_.scroll + notches; }
    /// A press that is over in the same frame.
    static void KeyDown(KeyCode key) { s_.keys |= Bit(key); }
    /// A key that stays held until KeyRelease.
    static void KeyHold(KeyCode key) {
        s_.keys |= Bit(key);
        s_.keysHeld |= Bit(key);
    }
    static void KeyRelease(KeyCode key) { s_.keysHeld &= ~Bit(key); }
    static void PadPress(PadButton b);
    static void PadRelease(PadButton b) { s_.padHeld &= ~Bit(b); }
    /// The left stick's x, -1 to 1 (clamped).
    static void Stick(float x);
    /// Releases every held key and button (the window lost the focus, the pad went away).
    static void ReleaseAll();
    static void Text(const std::string& utf8) { s_.text += utf8; }
    static void Reset() { s_ = detail::InputState{}; }

  private:
    template <class E>
    static unsigned Bit(E e) {
        return 1u << static_cast<unsigned>(e);
    }
    static inline detail::InputState s_{};
};

}  // namespace eng
