#pragma once
// The button of every screen: plays its click sound, can cool down after a click (greyed and
// refusing clicks for CDTime seconds of game time), and shows a message when a refused click
// happens.
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "game/core/message_names.h"

class UIButton : public eng::Button {
    ORB_COMPONENT(UIButton)
    ORB_MESSAGES(UIButton, {Message::kSetEnabled, &UIButton::SetEnabled})
  public:
    using VoidDelegate = std::function<void(UIButton*)>;

    VoidDelegate onClick;
    /// Called when a click is refused (the button is disabled), after its message shows.
    VoidDelegate onRefused;
    /// Click sound id in the sound table; negative for none, 0 plays 1.
    int SoundId = 1;
    /// A free number a screen may attach.
    int Key = 0;
    /// Cooldown after an accepted click, seconds; 0 or less for none.
    float CDTime = 0;
    /// Message key shown as a toast when a click is refused; empty for none.
    std::string msg_key;
    /// The view's main button: Enter (or a gamepad's Start) presses it.
    bool main = false;
    /// The view's close button: the back key (Escape, a gamepad's B) presses it.
    bool back = false;

    void Fields(eng::FieldVisitor& v) override;
    void OnPointerClick(eng::PointerEventData& data) override;
    /// A click that comes from a key rather than the pointer.
    void Click();

    void SetKey(int key) { Key = key; }
    void SetSoundId(int id) { SoundId = id; }
    void OnClick(VoidDelegate cb) { onClick = std::move(cb); }

    void SetDisabled(const std::string& key, bool autoEnable, bool grey);
    void SetEnabled();
    bool GetEnabled() const { return !m_disabled; }
    /// Gives every active widget of the button the grey material.
    void ToGrey();
    /// Takes the material override off again.
    void ToColor();

  private:
    bool m_disabled = false;
};
