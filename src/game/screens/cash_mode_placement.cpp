/*
 * Overwrites the anchored position and size of its own RectTransform once, in Start; with the
 * programme off, or without a RectTransform, the existing layout stays as it is.
 */
#include "game/screens/cash_mode_placement.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/session/game_model.h"

ORB_REGISTER_COMPONENT(CashModePlacement);

void CashModePlacement::Fields(eng::FieldVisitor& v) {
    v.Field("position", position);
    v.Field("size", size);
}

void CashModePlacement::Start() {
    if (!GameModel::Instance().IsOpenLuckyDogSystem()) return;
    if (auto* rect = GetComponent<eng::RectTransform>()) {
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
    }
}
