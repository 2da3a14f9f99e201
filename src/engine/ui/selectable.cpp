/*
 * Keeps the pressed, hovered and disabled look of a control in step with its state. The pointer
 * handlers, SetInteractable and OnDisable change the flags and then call ApplyState, which works
 * out the whole look again from them. A control looks pressed only while it is held, the pointer
 * is over it and IsInteractable agrees.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Selectable::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable_);
    v.Ref("targetGraphic", targetGraphic);
    v.Field("pressedSprite", pressedSprite);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("pressOffset", pressOffset);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    // Taken once, here: ApplyState puts this sprite back on release, so a sprite given to the
    // image later is overwritten when pressedSprite is set.
    if (auto* image = dynamic_cast<Image*>(targetGraphic)) normalSprite_ = image->spritePath();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Both flags are cleared before ApplyState, so a control switched off in mid-press does not
    // come back looking pressed.
    pressed_ = false;
    over_ = false;
    ApplyState();
}

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Starts at the control's own object and climbs to the root; one non-interactable group on the
    // way is enough to block it.
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        if (auto* group = g->GetComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    }
    return true;
}

unsigned Selectable::HandledEvents() const {
    return kPointerDown | kPointerUp | kPointerEnter | kPointerExit | kSelect;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // A press counts as being over the control even when no enter event came first.
    over_ = true;
    EventSystem::Instance().SetSelectedGameObject(gameObject());
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    over_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // pressed_ stays set, so sliding back in while holding shows the pressed look again.
    over_ = false;
    ApplyState();
}

void Selectable::ApplyState() {
    const bool down = pressed_ && over_ && IsInteractable();
    if (targetGraphic) {
        auto* image = dynamic_cast<Image*>(targetGraphic);
        const bool swap = image && !pressedSprite.empty();
        if (swap) image->SetSprite(down ? pressedSprite : normalSprite_);
        targetGraphic->stateTint = !IsInteractable() ? disabledColor
                                   : (down && !swap) ? pressedColor
                                                     : Color::White();
    }
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        if (auto* rt = gameObject()->GetChild(i)->GetComponent<RectTransform>()) {
            rt->visualOffset = down ? pressOffset : Vec2{0, 0};
        }
    }
}

}  // namespace eng
