/*
 * Turns a pointer click into the messages bound in the template, then the onClick event. Clicks
 * are dropped while the button is disabled or not interactable.
 */
#include "engine/ui/button.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

ORB_REGISTER_COMPONENT(Button);

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Refs("clickTargets", clickTargets_);
    v.Field("clickMessages", clickMessages_);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    for (size_t i = 0; i < clickMessages_.size(); ++i) {
        // A missing or null target means the button's own object, so targets may be fewer than
        // messages.
        GameObject* target = i < clickTargets_.size() ? clickTargets_[i] : nullptr;
        if (!target) target = gameObject();
        if (!target->destroyed()) target->SendMessage(clickMessages_[i]);
    }
    onClick.Invoke();
}

}  // namespace eng
