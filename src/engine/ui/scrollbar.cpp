/*
 * Places a handle by turning a value and a size, both fractions of the bar, into anchors, and
 * turns pointer positions back into a value. SetValue and SetSize share UpdateHandle for this. A
 * press has to come before its drag, since OnPointerDown stores in grab_ the offset that OnDrag
 * subtracts.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

ORB_REGISTER_COMPONENT(Scrollbar);

void Scrollbar::Fields(FieldVisitor& v) {
    v.Ref("handleRect", handleRect);
    v.Enum("direction", direction, {{"leftToRight", 0}, {"topToBottom", 1}});
    v.Field("value", value_);
    v.Field("size", size_);
}

void Scrollbar::Awake() {
    // Values set through Fields skip the limits in SetValue and SetSize, so they are applied here.
    value_ = Clamp01(value_);
    size_ = Clamp(size_, kMinSize, 1);
    UpdateHandle();
}

void Scrollbar::SetValue(float value, bool notify) {
    value = Clamp01(value);
    if (value == value_) return;
    value_ = value;
    UpdateHandle();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
    size = Clamp(size, kMinSize, 1);
    if (size == size_) return;
    size_ = size;
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    if (!handleRect) return;
    // The value covers only the part the handle leaves free: value 0.5 with size 0.2 starts at 0.4
    // and ends at 0.6.
    const float start = value_ * (1 - size_);
    if (direction == Direction::LeftToRight) {
        handleRect->anchorMin = {start, 0};
        handleRect->anchorMax = {start + size_, 1};
    } else {
        // y grows upwards, so value 0 puts the handle's top at anchor 1.
        handleRect->anchorMin = {0, 1 - start - size_};
        handleRect->anchorMax = {1, 1 - start};
    }
    handleRect->sizeDelta = {0, 0};
    handleRect->anchoredPosition = {0, 0};
}

bool Scrollbar::ValueAt(Vec2 screen, float& value) const {
    auto* rt = GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenToLocal(screen, local)) return false;
    const Rect r = rt->rect();
    const float travel = 1 - size_;
    // A handle that fills the bar has nowhere to go, and the division below needs travel above
    // zero.
    if (travel <= 0) return false;
    // The handle's centre runs from size/2 to 1 - size/2 of the bar.
    float along = direction == Direction::LeftToRight ? (r.w > 0 ? (local.x - r.x) / r.w : 0)
                                                      : (r.h > 0 ? (r.y + r.h - local.y) / r.h : 0);
    // Left unclamped, so presses near the ends still compare correctly with the handle; SetValue
    // clamps later.
    value = (along - size_ / 2) / travel;
    return true;
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    float at = 0;
    if (!ValueAt(data.position, at)) return;
    // On the handle: remember where it was caught; on the track: jump there.
    const float offset = at - value_;
    // Half the handle in units of value: size 0.2 gives 0.1 / 0.8 = 0.125.
    const float half = size_ / 2 / std::max(0.0001f, 1 - size_);
    if (offset >= -half && offset <= half) {
        grab_ = offset;
    } else {
        grab_ = 0;
        SetValue(at);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    OnDrag(data);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    float at = 0;
    // Subtracting grab_ keeps the caught point of the handle under the pointer.
    if (ValueAt(data.position, at)) SetValue(at - grab_);
}

}  // namespace eng
