#pragma once
// The base of controls the pointer can press and select (buttons, input fields, scroll views'
// handles): the interactable flag and the pressed look (a pressed sprite or a darker tint, the
// contents sinking a few units).
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class Graphic;

class Selectable : public Component, public PointerHandler {
  public:
    /// Off: presses do nothing and the control shows its disabled tint.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Interactable and not inside a non-interactable canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    /// The graphic that shows the state (default: the Graphic on the same object).
    Graphic* targetGraphic = nullptr;
    /// Sprite shown while pressed (for an Image target); empty: a darker tint instead.
    std::string pressedSprite;
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    /// How far the contents (children) move while pressed, canvas units.
    Vec2 pressOffset{0, -4};

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    unsigned HandledEvents() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;

  protected:
    void ApplyState();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;
    std::string normalSprite_;
};

}  // namespace eng
