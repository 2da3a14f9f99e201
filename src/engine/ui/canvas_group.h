#pragma once
// Fades a whole UI subtree (its alpha multiplies every colour below it) and can make it
// untouchable or non-interactive.
#include "engine/scene/component.h"

namespace eng {

class CanvasGroup : public Component {
    ORB_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    /// Off: the pointer goes through the subtree.
    bool blocksRaycasts = true;
    /// Off: selectables below act as not interactable.
    bool interactable = true;

    void Fields(FieldVisitor& v) override {
        v.Field("alpha", alpha);
        v.Field("blocksRaycasts", blocksRaycasts);
        v.Field("interactable", interactable);
    }
};

}  // namespace eng
