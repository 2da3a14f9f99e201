/*
 * Works out a UI rectangle from its anchors and its parent on request, and turns screen points
 * into its local units. size() climbs through parentSize() to the root canvas each time, so rect()
 * follows the current fields. ScreenToLocal and ContainsScreenPoint use what SetLayoutResult
 * stored instead, so a field edited since then does not affect them until the next layout result.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace eng {

ORB_REGISTER_COMPONENT(RectTransform);

Vec2 UiPlacement::Apply(Vec2 local) const {
    // Scaling comes before rotation; Unapply has to undo the two in the opposite order.
    Vec2 s{local.x * scale.x, local.y * scale.y};
    if (angle == 0) return origin + s;
    float r = angle * kDeg2Rad, c = std::cos(r), n = std::sin(r);
    return {origin.x + s.x * c - s.y * n, origin.y + s.x * n + s.y * c};
}

bool UiPlacement::Unapply(Vec2 p, Vec2& local) const {
    // Leaves local untouched when a scale is too near zero to divide by.
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
    Vec2 d = p - origin;
    if (angle != 0) {
        float r = -angle * kDeg2Rad, c = std::cos(r), n = std::sin(r);
        d = {d.x * c - d.y * n, d.x * n + d.y * c};
    }
    local = {d.x / scale.x, d.y / scale.y};
    return true;
}

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

RectTransform* RectTransform::parentRect() const {
    // A root canvas ends the chain even when its object has RectTransforms above it.
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

Vec2 RectTransform::parentSize() const {
    if (RectTransform* p = parentRect()) return p->size();
    if (Canvas* c = Canvas::RootOf(gameObject())) return c->size();
    return {0, 0};
}

Vec2 RectTransform::size() const {
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas() && !c->world) return c->size();
    Vec2 ps = parentSize();
    // With a parent 800 wide, anchors 0.25 to 0.75 and sizeDelta -20, the width is 400 - 20 = 380.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::offsetMin() const {
    Vec2 s = sizeDelta;
    return {anchoredPosition.x - s.x * pivot.x, anchoredPosition.y - s.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 s = sizeDelta;
    return {anchoredPosition.x + s.x * (1 - pivot.x), anchoredPosition.y + s.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Moves the lower-left corner and keeps offsetMax as it was. With pivot 0.5, sizeDelta 100 and
    // position 0, setting -30 gives delta 20, sizeDelta 80 and position 10, so offsetMax is still
    // 10 + 40 = 50.
    Vec2 delta = value - offsetMin();
    sizeDelta = sizeDelta - delta;
    anchoredPosition = anchoredPosition + Vec2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 delta = value - offsetMax();
    sizeDelta = sizeDelta + delta;
    anchoredPosition = anchoredPosition + Vec2{delta.x * pivot.x, delta.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    Vec2 ps = parentSize();
    if (axis == Axis::Horizontal) {
        // Solves the formula in size() for sizeDelta, so a later change of the parent's size still
        // stretches the rectangle.
        sizeDelta.x = value - ps.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = value - ps.y * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    if (!laidOut_) return false;
    // Screen points have their origin at the bottom left, view pixels at the top left.
    Vec2 px{screen.x, static_cast<float>(Screen::height()) - screen.y};
    return placement_.Unapply(mapping_.ToCanvas(px), local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && laidOutRect_.Contains(local);
}

}  // namespace eng
