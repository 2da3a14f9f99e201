#pragma once
// Turns raw pointer events on a widget into callbacks (press, release, click, enter, exit,
// select, drag) and hands drags on to the scroll view around the widget pressed last, so a list
// of touchable items still scrolls.
#include <functional>

#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/pointer_events.h"

namespace eng {
class ScrollRect;
}

class EventTriggerListener : public eng::Component, public eng::PointerHandler {
    ORB_COMPONENT(EventTriggerListener)
  public:
    using VoidDelegate = std::function<void(eng::GameObject*)>;
    /// Object and movement in reference-layout units.
    using VectorDelegate = std::function<void(eng::GameObject*, eng::Vec2)>;
    /// Object, pointer position and raw movement, pixels.
    using VectorDelegate2 = std::function<void(eng::GameObject*, eng::Vec2, eng::Vec2)>;

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onBeginDrag;
    VectorDelegate onDrag;
    VectorDelegate2 onDragObj;
    VoidDelegate onDragOut;

    /// The scroll view around the widget pressed most recently; nullptr when it had none.
    static eng::ScrollRect* scrollRect() { return s_scrollRect; }

    /// The listener on go, added when missing.
    static EventTriggerListener* Get(eng::GameObject* go);
    /// Movement in pixels in reference-layout units, by the UI manager's CanvasMatch.
    static eng::Vec2 ToReferenceUnits(eng::Vec2 pixels);

    unsigned HandledEvents() const override;
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerClick(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerEnter(eng::PointerEventData& data) override;
    void OnPointerExit(eng::PointerEventData& data) override;
    void OnSelect(eng::PointerEventData& data) override;
    void OnUpdateSelected(eng::PointerEventData& data) override;
    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

  private:
    static eng::ScrollRect* LiveScrollRect();
    ORB_RESET_BY("checked against the live scroll views at every use");
    static inline eng::ScrollRect* s_scrollRect = nullptr;
};
