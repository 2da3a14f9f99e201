#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

ORB_REGISTER_COMPONENT(ScrollRect);

namespace {
std::unordered_set<const ScrollRect*>& Alive() {
    static std::unordered_set<const ScrollRect*> alive;
    return alive;
}

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

void ScrollRect::Fields(FieldVisitor& v) {
    v.Ref("content", content);
    v.Ref("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Enum("movementType", movementType, {{"unrestricted", 0}, {"elastic", 1}, {"clamped", 2}});
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
}

void ScrollRect::Awake() {
    Alive().insert(this);
    if (content) previous_ = content->anchoredPosition;
}

void ScrollRect::OnDestroy() {
    Alive().erase(this);
}

bool ScrollRect::IsAlive(const ScrollRect* scroll) {
    return scroll && Alive().count(scroll) > 0;
}

RectTransform* ScrollRect::view() const {
    return viewport ? viewport : GetComponent<RectTransform>();
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    if (!content) return;
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    if (position == content->anchoredPosition) return;
    content->anchoredPosition = position;
    onValueChanged.Invoke(position);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    RectTransform* vp = view();
    if (!content || !vp || movementType == MovementType::Unrestricted) return offset;
    const Rect vr = vp->rect();
    const Vec2 size = content->size();
    // The content's rectangle in the viewport's local units (content is a child of it).
    Vec2 anchorRef{
        vr.x + vr.w * Lerp(content->anchorMin.x, content->anchorMax.x, content->pivot.x),
        vr.y + vr.h * Lerp(content->anchorMin.y, content->anchorMax.y, content->pivot.y)};
    Vec2 pos = anchorRef + content->anchoredPosition + delta;
    Vec2 min{pos.x - content->pivot.x * size.x, pos.y - content->pivot.y * size.y};
    Vec2 max{min.x + size.x, min.y + size.y};
    // Content smaller than the view counts as the view's size, around its pivot.
    auto pad = [](float& lo, float& hi, float view, float pivot) {
        float excess = view - (hi - lo);
        if (excess > 0) {
            lo -= excess * pivot;
            hi += excess * (1 - pivot);
        }
    };
    pad(min.x, max.x, vr.w, content->pivot.x);
    pad(min.y, max.y, vr.h, content->pivot.y);
    if (horizontal) {
        float minOffset = vr.x - min.x, maxOffset = vr.x + vr.w - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float minOffset = vr.y - min.y, maxOffset = vr.y + vr.h - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* vp = view();
    if (!content || !vp) return;
    if (!vp->ScreenToLocal(data.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
    OnDrag(data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* vp = view();
    if (!dragging_ || !content || !vp) return;
    Vec2 local;
    if (!vp->ScreenToLocal(data.position, local)) return;
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Rect vr = vp->rect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vr.w);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vr.h);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vec2 position = content->anchoredPosition;
        float* p[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        const float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && off[axis] != 0) {
                *p[axis] = SmoothDamp(*p[axis], *p[axis] + off[axis], *vel[axis], elasticity, dt);
                if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
            } else if (inertia) {
                *vel[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
                *p[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 o = CalculateOffset(position - content->anchoredPosition);
            position = position + o;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        Vec2 now{(content->anchoredPosition.x - previous_.x) / dt,
                 (content->anchoredPosition.y - previous_.y) / dt};
        velocity_ = {Lerp(velocity_.x, now.x, dt * 10), Lerp(velocity_.y, now.y, dt * 10)};
    }
    previous_ = content->anchoredPosition;
}

}  // namespace eng
