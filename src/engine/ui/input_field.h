#pragma once
// A one-line (or multi-line) text box: a click focuses it, typed text and backspace edit it,
// Return ends the edit. Shows its text in a Text widget, a placeholder while empty, and a
// blinking caret while focused.
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Text;
class Image;

class InputField : public Selectable {
    ORB_COMPONENT(InputField)
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    Text* textComponent = nullptr;
    /// Shown while the text is empty.
    GameObject* placeholder = nullptr;
    /// Most characters (code points); 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDisable() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    unsigned HandledEvents() const override {
        return Selectable::HandledEvents() | kPointerClick | kUpdateSelected | kDeselect;
    }
    void OnPointerClick(PointerEventData& data) override;
    void OnUpdateSelected(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;

  private:
    bool Accepts(char32_t cp) const;
    void Refresh();
    Image* Caret();
    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace eng
