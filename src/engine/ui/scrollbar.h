#pragma once
// A scroll bar: a handle inside the bar's own rectangle whose length shows how much of the
// content is in view (size) and whose place shows where the view is (value, 0 at the start:
// the left for a horizontal bar, the top for a vertical one). Dragging the handle or pressing
// the track moves the value; a scroll view that owns the bar follows it.
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;

class Scrollbar : public Component, public PointerHandler {
    ORB_COMPONENT(Scrollbar)
  public:
    enum class Direction { LeftToRight, TopToBottom };

    /// The handle; its anchors are set by the bar.
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::TopToBottom;
    /// Raised with the value when the player moves it.
    UiEvent<float> onValueChanged;

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    float value() const { return value_; }
    /// Moves the handle; raises onValueChanged when notify is set and the value changed.
    void SetValue(float value, bool notify = true);
    float size() const { return size_; }
    /// The handle's length as a fraction of the bar (0.05 at least, so it can be caught).
    void SetSize(float size);

    unsigned HandledEvents() const override {
        return kPointerDown | kInitializePotentialDrag | kBeginDrag | kDrag;
    }
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static constexpr float kMinSize = 0.05f;

  private:
    void UpdateHandle();
    /// The value that puts the handle's centre under a screen point; false when unmapped.
    bool ValueAt(Vec2 screen, float& value) const;
    float value_ = 0;
    float size_ = 0.2f;
    float grab_ = 0;  // where the handle was caught, as a value offset
};

}  // namespace eng
