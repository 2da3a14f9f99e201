/*
 * Turns clicks, typed characters, backspace and Return into edits of one UTF-8 string, and mirrors
 * that string to a text widget, a placeholder and a caret. Edits go through SetText, which stores
 * the text, refreshes the widgets and then fires onValueChanged. Leaving the field goes through
 * DeactivateInputField, which fires onEndEdit. Typing is handled in OnUpdateSelected, which does
 * nothing unless ActivateInputField has set the focus.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

ORB_REGISTER_COMPONENT(InputField);

namespace {
// Skips UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 count as one character.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Ref("textComponent", textComponent);
    v.Ref("placeholder", placeholder);
    // The visitor works on text_ itself rather than through SetText, so a value it writes reaches
    // the widgets only at the next Refresh, such as the one in Start.
    v.Field("text", text_);
    v.Field("characterLimit", characterLimit);
    v.Enum("contentType", contentType,
           {{"standard", 0}, {"integerNumber", 1}, {"decimalNumber", 2}, {"alphanumeric", 3}});
    v.Field("multiLine", multiLine);
}

void InputField::Start() {
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Being disabled in mid-edit still ends the edit, so onEndEdit fires and the caret is hidden.
    if (focused_) DeactivateInputField();
}

void InputField::SetText(std::string text) {
    // Equal text causes no event, so a listener that sets the same text again does not start a
    // loop.
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    onValueChanged.Invoke(text_);
}

// Judges a character without regard to its position. Only typed characters pass through here;
// SetText takes its text unfiltered.
bool InputField::Accepts(char32_t cp) const {
    switch (contentType) {
        case ContentType::IntegerNumber:
            return (cp >= '0' && cp <= '9') || cp == '-';
        case ContentType::DecimalNumber:
            return (cp >= '0' && cp <= '9') || cp == '-' || cp == '.';
        case ContentType::Alphanumeric:
            return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        case ContentType::Standard:
            return cp >= 0x20 || (cp == '\n' && multiLine);
    }
    return true;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    // Restarts the blink in its visible half, so the caret shows as soon as editing begins.
    blink_ = 0;
    EventSystem::Instance().SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    // Makes onEndEdit fire once per edit: after Return has ended it, a later OnDeselect stops
    // here.
    if (!focused_) return;
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData&) {
    DeactivateInputField();
}

void InputField::OnUpdateSelected(PointerEventData&) {
    if (!focused_) return;
    // Works on a copy, so several characters and a backspace handled in one call raise a single
    // onValueChanged.
    std::string next = text_;
    const std::string& typed = Input::inputString();
    for (size_t i = 0; i < typed.size();) {
        unsigned char c = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the sequence length: for E4, E4 >> 4 is 14, so three bytes are taken
        // together.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        std::string piece = typed.substr(i, len);
        i += len;
        // Longer sequences are not decoded; 0x80 merely stands in for them and never reaches
        // Accepts, which is asked about single bytes only.
        char32_t cp = c < 0x80 ? c : 0x80;
        if (len == 1 && !Accepts(cp)) continue;
        if (len > 1 && contentType != ContentType::Standard) continue;
        if (characterLimit > 0 && static_cast<int>(CodePoints(next)) >= characterLimit) break;
        next += piece;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        // Backs up to the lead byte so a whole character goes: with 61 C3 A9, end moves from 2 to
        // 1 and only 61 remains.
        size_t end = next.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80) --end;
        next.erase(end);
    }
    if (next != text_) SetText(std::move(next));
    // Comes after the typed text is stored, so onEndEdit reports it too. A multi-line field that
    // is already at its limit also ends the edit here.
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (multiLine &&
            (characterLimit <= 0 || static_cast<int>(CodePoints(text_)) < characterLimit)) {
            SetText(text_ + "\n");
        } else {
            DeactivateInputField();
            return;
        }
    }
    blink_ += Time::unscaledDeltaTime();
    if (Image* caret = Caret()) {
        // One cycle lasts a second: at blink_ 1.7 the remainder is 0.7, so the caret is
        // transparent.
        caret->color.a = std::fmod(blink_, 1.0f) < 0.5f ? 1.0f : 0.0f;
        if (textComponent) {
            const TextLayoutResult& l = textComponent->layout();
            // The layout measures y downwards and anchoredPosition upwards, hence the minus sign.
            if (auto* rt = caret->rectTransform()) rt->anchoredPosition = {l.end.x + 2, -l.end.y};
        }
    }
}

// Finds the caret under the text object by name, or builds it there on first use. Refresh looks
// for the same name, so the two must agree.
Image* InputField::Caret() {
    if (!textComponent) return nullptr;
    GameObject* host = textComponent->gameObject();
    GameObject* caret = host->Find("Caret");
    if (!caret) {
        caret = World::Get().CreateObject("Caret", host);
        auto* rt = caret->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->sizeDelta = {3, textComponent->fontSize() * 1.15f};
        auto* image = caret->AddComponent<Image>();
        image->raycastTarget = false;
        // Colour and size are copied once, at creation; later only the alpha and position are
        // updated.
        image->color = textComponent->color;
    }
    return caret->GetComponent<Image>();
}

void InputField::Refresh() {
    if (textComponent) textComponent->SetText(text_);
    if (placeholder) placeholder->SetActive(text_.empty() && !focused_);
    if (textComponent) {
        if (GameObject* caret = textComponent->gameObject()->Find("Caret"))
            caret->SetActive(focused_);
    }
}

}  // namespace eng
