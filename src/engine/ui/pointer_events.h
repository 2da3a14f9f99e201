#pragma once
// The pointer as the UI sees it, and the interface of components that react to it. The event
// system finds, from the top-most widget under the pointer upwards, the first object with a
// handler for each kind of event and calls every such handler on it.
#include "engine/scene/math.h"

namespace eng {

class GameObject;

/// Kinds of pointer event, as bits.
enum PointerEventKind : unsigned {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerEnter = 1u << 3,
    kPointerExit = 1u << 4,
    kInitializePotentialDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
    kSelect = 1u << 9,
    kDeselect = 1u << 10,
    kUpdateSelected = 1u << 11,
    kScroll = 1u << 12,
};

struct PointerEventData {
    Vec2 position{};                     // screen pixels, origin bottom left
    Vec2 delta{};                        // movement since the last event, pixels
    Vec2 pressPosition{};                // where the press began
    Vec2 scrollDelta{};                  // mouse-wheel notches (scroll events), up positive
    GameObject* pointerPress = nullptr;  // the object that got the press
    GameObject* pointerDrag = nullptr;   // the object that gets the drag
    GameObject* pointerEnter = nullptr;  // the object the pointer is over
    GameObject* rawPress = nullptr;      // the widget hit at the press
    bool dragging = false;
    bool eligibleForClick = false;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// The PointerEventKind bits this handler answers.
    virtual unsigned HandledEvents() const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnSelect(PointerEventData&) {}
    virtual void OnDeselect(PointerEventData&) {}
    virtual void OnUpdateSelected(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};

}  // namespace eng
