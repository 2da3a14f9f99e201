/*
 * Scrolls a content rectangle under a view by changing its anchored position. The wheel, the
 * scroll bars, drags and the per-frame glide each work out a wanted position and write it through
 * SetContentAnchoredPosition, which masks the axes and raises the event. GetExtents gives the code
 * that measures edges both rectangles in the view's units. LateUpdate springs or glides released
 * content, measures the speed of dragged content for a later glide, and updates the bars last.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace eng {

ORB_REGISTER_COMPONENT(ScrollRect);

namespace {
std::unordered_set<const ScrollRect*>& Alive() {
    ORB_RESET_BY("World: each scroll view leaves it when destroyed");
    static std::unordered_set<const ScrollRect*> alive;
    return alive;
}

// The part of a pull past an edge that stays visible, with the pull's sign. It grows ever more
// slowly and stays below viewSize: in a view of 500, a pull of 100 gives about 50 and a pull of
// 500 only about 177.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

// One step of a critically damped spring, with e approximating exp(-x). The caller keeps velocity
// between calls, since each step reads and rewrites it; the floor on smoothTime avoids a division
// by zero.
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
    v.Field("scrollSensitivity", scrollSensitivity);
    v.Ref("horizontalScrollbar", horizontalScrollbar);
    v.Ref("verticalScrollbar", verticalScrollbar);
    v.Field("autoHideScrollbars", autoHideScrollbars);
}

void ScrollRect::Awake() {
    Alive().insert(this);
    if (content) previous_ = content->anchoredPosition;
}

void ScrollRect::OnDestroy() {
    Alive().erase(this);
}

// Looks the address up and reads nothing through it, so it can be asked about a view that is
// already destroyed.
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

bool ScrollRect::GetExtents(Extents& e) const {
    RectTransform* vp = view();
    if (!content || !vp) return false;
    const Rect vr = vp->rect();
    const Vec2 size = content->size();
    // The content's rectangle in the viewport's local units (content is a child of it).
    Vec2 anchorRef{
        vr.x + vr.w * Lerp(content->anchorMin.x, content->anchorMax.x, content->pivot.x),
        vr.y + vr.h * Lerp(content->anchorMin.y, content->anchorMax.y, content->pivot.y)};
    // anchoredPosition leads from the anchor point to the content's pivot, so the lower-left
    // corner lies pivot times size back from pos: content 1000 wide with pivot 0.5 and pos.x 0
    // starts at -500.
    Vec2 pos = anchorRef + content->anchoredPosition;
    e.viewMin = {vr.x, vr.y};
    e.viewSize = {vr.w, vr.h};
    e.contentMin = {pos.x - content->pivot.x * size.x, pos.y - content->pivot.y * size.y};
    e.contentSize = size;
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Extents e;
    if (!GetExtents(e)) return {};
    const float hiddenX = e.contentSize.x - e.viewSize.x;
    const float hiddenY = e.contentSize.y - e.viewSize.y;
    Vec2 n{};
    if (hiddenX > 0.001f) n.x = Clamp01((e.viewMin.x - e.contentMin.x) / hiddenX);
    // y counts down from the top although canvas y goes up. A view 300 high over content 900 high
    // hides 600; with the content's top 150 above the view's, n.y is 0.25.
    if (hiddenY > 0.001f) {
        const float contentTop = e.contentMin.y + e.contentSize.y;
        n.y = Clamp01((contentTop - (e.viewMin.y + e.viewSize.y)) / hiddenY);
    }
    return n;
}

void ScrollRect::MoveToNormalized(int axis, float value) {
    Extents e;
    if (!GetExtents(e)) return;
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) return;
    value = Clamp01(value);
    Vec2 position = content->anchoredPosition;
    if (axis == 0) {
        const float hidden = e.contentSize.x - e.viewSize.x;
        if (hidden <= 0.001f) return;
        position.x += (e.viewMin.x - value * hidden) - e.contentMin.x;
    } else {
        const float hidden = e.contentSize.y - e.viewSize.y;
        if (hidden <= 0.001f) return;
        const float contentTop = e.contentMin.y + e.contentSize.y;
        position.y += (e.viewMin.y + e.viewSize.y + value * hidden) - contentTop;
    }
    // Without this a glide in progress would carry the content on from the new place.
    velocity_ = {0, 0};
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    MoveToNormalized(0, position.x);
    MoveToNormalized(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    MoveToNormalized(0, x);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    MoveToNormalized(1, y);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content) return;
    const Vec2 wheel = data.scrollDelta;
    Vec2 move{horizontal ? -wheel.x * scrollSensitivity : 0,
              vertical ? -wheel.y * scrollSensitivity : 0};
    // A list that only scrolls sideways takes the ordinary wheel: down goes on to the right.
    if (horizontal && !vertical && wheel.x == 0) move.x = wheel.y * scrollSensitivity;
    if (move.x == 0 && move.y == 0) return;
    Vec2 position = content->anchoredPosition + move;
    // The whole overshoot is taken back, so the wheel stops at the edge even in an elastic view.
    if (movementType != MovementType::Unrestricted) position = position + CalculateOffset(move);
    velocity_ = {0, 0};
    SetContentAnchoredPosition(position);
}

// LateUpdate comes here through UpdateScrollbars, so hooked remembers the bar last seen and a
// listener is added only when the bar changes. A replaced bar keeps its listener, which then
// ignores the calls.
void ScrollRect::HookScrollbar(Scrollbar* bar, int axis, Scrollbar*& hooked) {
    if (bar == hooked) return;
    hooked = bar;
    if (!bar) return;
    // IsAlive has to be tested first: the bar fields belong to the view and cannot be read once it
    // is gone.
    bar->onValueChanged.AddListener([this, bar, axis](float value) {
        // The bar may outlive the scroll view or be given to another one.
        if (!IsAlive(this) || (axis == 0 ? horizontalScrollbar : verticalScrollbar) != bar) return;
        MoveToNormalized(axis, value);
    });
}

void ScrollRect::UpdateScrollbars() {
    HookScrollbar(horizontalScrollbar, 0, hookedH_);
    HookScrollbar(verticalScrollbar, 1, hookedV_);
    if (!horizontalScrollbar && !verticalScrollbar) return;
    Extents e;
    if (!GetExtents(e)) return;
    const Vec2 n = normalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar, verticalScrollbar};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        const float view = axis == 0 ? e.viewSize.x : e.viewSize.y;
        const float whole = axis == 0 ? e.contentSize.x : e.contentSize.y;
        const bool fits = whole <= view + 0.001f;
        if (autoHideScrollbars && bar->gameObject()->activeSelf() == fits) {
            bar->gameObject()->SetActive(!fits);
        }
        bar->SetSize(whole > 0 ? view / whole : 1);
        // No notification: it would come back through MoveToNormalized, which zeroes the velocity
        // and clamps to the edges, and so could end a glide or a spring-back.
        bar->SetValue(axis == 0 ? n.x : n.y, false);
    }
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    Extents e;
    if (movementType == MovementType::Unrestricted || !GetExtents(e)) return offset;
    const Rect vr{e.viewMin.x, e.viewMin.y, e.viewSize.x, e.viewSize.y};
    Vec2 min = e.contentMin + delta;
    Vec2 max{min.x + e.contentSize.x, min.y + e.contentSize.y};
    // Content smaller than the view counts as the view's size, around its pivot.
    auto pad = [](float& lo, float& hi, float view, float pivot) {
        // Padding lets short content rest where its pivot says: in a view 300 high, content from 0
        // to 100 with pivot 1 counts as -200 to 100, so its top lines up with the view's top.
        float excess = view - (hi - lo);
        if (excess > 0) {
            lo -= excess * pivot;
            hi += excess * (1 - pivot);
        }
    };
    pad(min.x, max.x, vr.w, content->pivot.x);
    pad(min.y, max.y, vr.h, content->pivot.y);
    // Padded content is at least as long as the view, so at most one of its edges can lie inside
    // on an axis. With a view from 0 to 400 and content from 30 to 1030, the offset is -30.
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

// Measures from where the pointer was pressed, and calls OnDrag at once so the distance already
// covered is not lost. A press that cannot be mapped starts no drag.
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
    // CalculateOffset adds its argument to the content's present place, so it gets the step from
    // there, not the whole drag.
    Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position = position + offset;
    // The offset has brought the content flush with the edge; part of the pull is now given back,
    // so an offset of -100 in a view of 500 leaves it about 50 past the edge.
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
    if (dt <= 0) {
        UpdateScrollbars();
        return;
    }
    Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vec2 position = content->anchoredPosition;
        float* p[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        const float off[2] = {offset.x, offset.y};
        // Each axis picks its own motion, so one can spring back while the other glides. Raising
        // decelerationRate to dt keeps the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 falls to about 367 after half a second. Speeds under 1 are dropped so the
        // glide ends.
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
        // Moves only part of the way to the speed just measured, 0.2 at a dt of 0.02, so one jerky
        // frame does not decide the glide and holding still before release lets the speed fade.
        Vec2 now{(content->anchoredPosition.x - previous_.x) / dt,
                 (content->anchoredPosition.y - previous_.y) / dt};
        velocity_ = {Lerp(velocity_.x, now.x, dt * 10), Lerp(velocity_.y, now.y, dt * 10)};
    }
    // Taken after the motion above, so the next frame measures what later drags add.
    previous_ = content->anchoredPosition;
    UpdateScrollbars();
}

}  // namespace eng
