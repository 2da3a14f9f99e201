#pragma once
// A scroll view: dragging moves its content inside the viewport; released, the content glides
// on (inertia) and springs back when pulled past an edge (elasticity) or stops at the edges
// (clamped). Runs on unscaled time.
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;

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
    /// Raised with the content's anchored position whenever it moves.
    UiEvent<Vec2> onValueChanged;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    unsigned HandledEvents() const override {
        return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag;
    }
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }
    /// Moves the content (masked to the scrolling axes).
    void SetContentAnchoredPosition(Vec2 position);
    /// How far the content must move to sit inside the viewport after moving by delta.
    Vec2 CalculateOffset(Vec2 delta) const;

    /// Whether a scroll view is still alive (for code that keeps a pointer to one).
    static bool IsAlive(const ScrollRect* scroll);

  private:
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
