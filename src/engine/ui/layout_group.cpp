/*
 * Keeps the list of enabled layout groups and does the work they share: collecting children, then
 * writing the rectangles a subclass computes back to them. SetLayout and PreferredSize both start
 * with Gather, which refills the same scratch lists. Arrange and Preferred receive spans over
 * those lists, so an override must not call either method on its own group.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/process_state.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
std::vector<LayoutGroup*>& Registry() {
    ORB_RESET_BY("World: each group leaves it when destroyed");
    static std::vector<LayoutGroup*> all;
    return all;
}
}  // namespace

void LayoutGroup::Fields(FieldVisitor& v) {
    // [left, right, top, bottom]
    std::vector<float> pad{padding.left, padding.right, padding.top, padding.bottom};
    v.Field("padding", pad);
    // Missing numbers become 0 and extra ones are dropped: [5] gives left 5 and nothing elsewhere.
    pad.resize(4, 0.0f);
    padding = {pad[0], pad[1], pad[2], pad[3]};
    v.Enum("childAlignment", childAlignment,
           {{"upperLeft", 0},
            {"upperCenter", 1},
            {"upperRight", 2},
            {"middleLeft", 3},
            {"middleCenter", 4},
            {"middleRight", 5},
            {"lowerLeft", 6},
            {"lowerCenter", 7},
            {"lowerRight", 8}});
}

void LayoutGroup::OnEnable() {
    Registry().push_back(this);
}

void LayoutGroup::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<LayoutGroup*>& LayoutGroup::All() {
    return Registry();
}

void LayoutGroup::Gather() {
    children_.clear();
    sizes_.clear();
    GameObject* go = gameObject();
    for (size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (!child->activeSelf() || child->destroyed()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        children_.push_back(rt);
        sizes_.push_back(rt->size());
    }
}

Vec2 LayoutGroup::PreferredSize() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return {};
    Gather();
    return Preferred(self->size(), sizes_);
}

void LayoutGroup::SetLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    // Sizes are read before any anchor changes, since a stretched child's size depends on its
    // anchors.
    Gather();
    rects_.resize(children_.size());
    Arrange(self->size(), sizes_, rects_);
    for (size_t i = 0; i < children_.size(); ++i) {
        RectTransform* rt = children_[i];
        const Rect& r = rects_[i];
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = {r.w, r.h};
        // Rectangles run down from the top while anchored positions run up, hence the minus. A
        // centred pivot with r = {10, 20, 100, 40} gives (60, -40).
        rt->anchoredPosition = {r.x + rt->pivot.x * r.w, -(r.y + (1 - rt->pivot.y) * r.h)};
    }
}

}  // namespace eng
