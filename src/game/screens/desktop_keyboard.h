#pragma once
// The desktop's stand-in for the phone's on-screen keyboard: it puts the typing focus into a
// text field, the player types straight into it, and Return (or leaving the field) reports the
// typing as finished.
#include <memory>
#include <string>

namespace eng {
class InputField;
}

class DesktopKeyboard {
  public:
    /// Focuses field with text as its content; nullptr when there is no field.
    static std::unique_ptr<DesktopKeyboard> Open(eng::InputField* field, const std::string& text);
    ~DesktopKeyboard();
    DesktopKeyboard(const DesktopKeyboard&) = delete;
    DesktopKeyboard& operator=(const DesktopKeyboard&) = delete;

    /// The player has finished typing.
    bool done() const { return state_->done; }
    /// The typing ended with Return (not by leaving the field).
    bool endedByEnter() const { return state_->byEnter; }
    /// What was typed, as of the end of typing.
    const std::string& text() const { return state_->text; }
    /// Takes the focus away from the field (no report when typing had not finished).
    void Hide();

  private:
    struct State {
        bool done = false;
        bool hidden = false;
        bool byEnter = false;
        std::string text;
    };
    explicit DesktopKeyboard(eng::InputField* field);
    eng::InputField* field_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
