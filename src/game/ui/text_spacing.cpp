/*
 * Hands a stored letter spacing to the Text on the same object while this component is enabled,
 * and sets it back to 0 when disabled.
 */
#include "game/ui/text_spacing.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

ORB_REGISTER_COMPONENT(TextSpacing);

void TextSpacing::Fields(eng::FieldVisitor& v) {
    v.Field("textSpacing", _textSpacing);
}

void TextSpacing::OnEnable() {
    auto* text = GetComponent<eng::Text>();
    if (!text) {
        eng::Log::Error("Missing Text component");
        return;
    }
    text->SetLetterSpacing(_textSpacing);
}

void TextSpacing::OnDisable() {
    if (auto* text = GetComponent<eng::Text>()) text->SetLetterSpacing(0);
}

void TextSpacing::SetSpacing(float spacing) {
    _textSpacing = spacing;
    // While inactive, the new value is just stored, and the next OnEnable applies it.
    if (enabled() && gameObject() && gameObject()->activeInHierarchy()) OnEnable();
}
