#pragma once
// One pointer (mouse or first touch) and a few keys, as the frame sees them: down, held and up
// per frame. Fed by the platform (SDL events or an input script) at the start of each frame.
#include <string>

#include "engine/scene/math.h"

namespace eng {

enum class KeyCode { Escape, Return, Backspace, Left, Right, F1, F2, Space };

namespace detail {
struct InputState {
    bool down = false, held = false, up = false;
    Vec2 fraction{0.5f, 0.5f};
    Vec2 scroll{};
    unsigned keys = 0;
    std::string text;
};
}  // namespace detail

class Input {
  public:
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
    static bool GetKeyDown(KeyCode key) { return (s_.keys & Bit(key)) != 0; }
    /// Text typed this frame (UTF-8).
    static const std::string& inputString() { return s_.text; }

    // Platform side.
    static void BeginFrame();
    static void PointerDown(Vec2 fraction);
    static void PointerMove(Vec2 fraction);
    static void PointerUp();
    static void Scroll(Vec2 notches) { s_.scroll = s_.scroll + notches; }
    static void KeyDown(KeyCode key) { s_.keys |= Bit(key); }
    static void Text(const std::string& utf8) { s_.text += utf8; }
    static void Reset() { s_ = detail::InputState{}; }

  private:
    static unsigned Bit(KeyCode key) { return 1u << static_cast<unsigned>(key); }
    static inline detail::InputState s_{};
};

}  // namespace eng
