/*
 * Runs one typing session on an InputField: Open fills and focuses the field, and its end-edit
 * event writes the result into a shared State that the owner reads.
 */
#include "game/screens/desktop_keyboard.h"

#include "engine/platform/input.h"
#include "engine/ui/input_field.h"

DesktopKeyboard::DesktopKeyboard(eng::InputField* field) : field_(field) {}

DesktopKeyboard::~DesktopKeyboard() {
    state_->hidden = true;
}

std::unique_ptr<DesktopKeyboard> DesktopKeyboard::Open(eng::InputField* field,
                                                       const std::string& text) {
    if (!field) return nullptr;
    std::unique_ptr<DesktopKeyboard> keyboard(new DesktopKeyboard(field));
    std::weak_ptr<State> state = keyboard->state_;
    field->SetText(text);
    // Holding only a weak pointer, the listener does nothing once the keyboard is gone.
    field->onEndEdit.AddListener([state](const std::string& typed) {
        auto s = state.lock();
        if (!s || s->hidden || s->done) return;
        s->done = true;
        s->byEnter = eng::Input::GetKeyDown(eng::KeyCode::Return);
        s->text = typed;
    });
    field->ActivateInputField();
    return keyboard;
}

void DesktopKeyboard::Hide() {
    // Set before the focus goes, so an end-edit event caused by that is ignored.
    state_->hidden = true;
    if (field_ && field_->isFocused()) field_->DeactivateInputField();
}
