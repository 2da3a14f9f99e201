#pragma once
// A scroll view: dragging moves its content inside the viewport; released, the content glides
// on (inertia) and springs back when pulled past an edge (elasticity) or stops at the edges
// (clamped). The mouse wheel over it scrolls it too, and optional scroll bars show and move
// the position. Runs on unscaled time.
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component, public PointerHandler {
    ORB_COMPONENT(ScrollRect)
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    /// The visible area; the scroll view's own rectangle when not set.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes to bring pulled content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    /// Canvas units one wheel notch scrolls.
    float scrollSensitivity = 80;
    /// Optional bars; they follow the content and move it when dragged.
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    /// Hides a bar while the content fits in the view on its axis.
    bool autoHideScrollbars = true;
    /// Raised with the content's anchored position whenever it moves.
    UiEvent<Vec2> onValueChanged;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    unsigned HandledEvents() const override {
        return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag | kScroll;
    }
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    /// The wheel: up shows what is above (or, in a list that only scrolls sideways, what is to
    /// the left); never past the content's edges unless the view is unrestricted.
    void OnScroll(PointerEventData& data) override;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }
    /// Moves the content (masked to the scrolling axes).
    void SetContentAnchoredPosition(Vec2 position);
    /// How far the content must move to sit inside the viewport after moving by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    /// Where the view is over the content, 0 to 1 on each axis: x 0 shows the content's left
    /// edge and 1 its right edge; y 0 its top and 1 its bottom. An axis on which the content
    /// fits in the view reads 0.
    Vec2 normalizedPosition() const;
    /// Moves the content to a normalized position (clamped to 0..1); axes that do not scroll
    /// or on which the content fits are left alone.
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    /// Whether a scroll view is still alive (for code that keeps a pointer to one).
    static bool IsAlive(const ScrollRect* scroll);

  private:
    /// The view's and the content's rectangles in the view's local units.
    struct Extents {
        Vec2 viewMin, viewSize, contentMin, contentSize;
    };
    bool GetExtents(Extents& e) const;
    void MoveToNormalized(int axis, float value);
    void UpdateScrollbars();
    void HookScrollbar(Scrollbar* bar, int axis, Scrollbar*& hooked);
    Scrollbar* hookedH_ = nullptr;
    Scrollbar* hookedV_ = nullptr;
    RectTransform* view() const;
    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 previous_{};
};

/// The spring used for elasticity: moves current toward target in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace eng
