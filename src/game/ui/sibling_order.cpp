/*
 * Reorders an object among its siblings using nothing but moves to the last place.
 */
#include "game/ui/sibling_order.h"

#include <vector>

#include "engine/scene/game_object.h"

namespace SiblingOrder {

void SetAsLast(eng::GameObject* object) {
    if (!object || object->destroyed()) return;
    object->SetAsLastSibling();
}

void SetAsFirst(eng::GameObject* object) {
    if (!object || object->destroyed() || !object->parent()) return;
    std::vector<eng::GameObject*> others;
    for (const auto& child : object->parent()->children()) {
        if (child.get() != object) others.push_back(child.get());
    }
    // From A, B, X with X wanted first: moving A gives B, X, A, then moving B gives X, A, B.
    for (eng::GameObject* other : others) SetAsLast(other);
}

}  // namespace SiblingOrder
