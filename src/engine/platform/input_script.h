#pragma once
// Input scripts: plain text, one event a line, X and Y as fractions (0 to 1) of the game view
// from its top left:
//   FRAME down X Y | FRAME move X Y | FRAME up          the pointer
//   FRAME key NAME                                      a key pressed and let go (escape)
//   FRAME keydown NAME | FRAME keyup NAME               a key held and released (left, space)
//   FRAME pad NAME down | FRAME pad NAME up             a gamepad button (a, b, start, left)
//   FRAME stick X                                       the left stick's x, -1 to 1
//   FRAME scroll DX DY                                  mouse-wheel notches (up, right +)
// A player feeds a recorded script back frame by frame; a recorder writes what the player did.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input.h"

namespace eng {

struct InputEvent {
    enum class Type { Down, Move, Up, Key, Scroll, KeyHold, KeyRelease, PadDown, PadUp, Stick };
    int64_t frame = 0;
    Type type = Type::Move;
    Vec2 at{};  // where the pointer is; for Scroll the wheel's notches
    KeyCode key = KeyCode::Escape;
    PadButton button = PadButton::A;
    float value = 0;  // the stick
};

class InputScript {
  public:
    /// Parses a script; bad lines are logged with their number and skipped.
    static std::vector<InputEvent> Parse(const std::string& text, const std::string& name);
    /// Largest script Load reads: about ten hours of steady play at 60 frames a second.
    static constexpr uintmax_t kMaxBytes = uintmax_t{32} << 20;
    /// Reads and parses a script file; nullopt (logged) for no file, a directory or a file
    /// over kMaxBytes.
    static std::optional<std::vector<InputEvent>> Load(const std::string& path);
    static std::string Format(const InputEvent& event);
    /// Names of keys in scripts ("escape").
    static std::optional<KeyCode> KeyFromName(const std::string& name);
    static const char* KeyName(KeyCode key);
    static std::optional<PadButton> ButtonFromName(const std::string& name);
    static const char* ButtonName(PadButton button);
};

/// Plays a script into Input, one frame at a time.
class InputPlayer {
  public:
    explicit InputPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}
    /// Applies every event of this frame.
    void Apply(int64_t frame);
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

/// Writes events as they happen.
class InputRecorder {
  public:
    bool Open(const std::string& path);
    void Write(const InputEvent& event);

  private:
    std::ofstream out_;
};

/// Feeds one event into Input.
void ApplyInputEvent(const InputEvent& event);

}  // namespace eng
