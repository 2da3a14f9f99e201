#pragma once
// Turns the pointer into UI events: press, release and click on the top-most widget's handlers,
// enter and exit as it moves, drags past a small threshold, the mouse wheel to the scroll view
// under the pointer, and the selected control (a press on anything that cannot be selected
// clears the selection).
#include "engine/ui/pointer_events.h"

namespace eng {

class Component;
class GameObject;

class EventSystem {
  public:
    static EventSystem& Instance();

    /// Reads the pointer of this frame and sends the events (once a frame, by the UI pass).
    void Process();
    /// The selected control, or nullptr.
    GameObject* currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(GameObject* object);
    /// Whether the pointer is over a widget that catches it (as of the last press or move).
    bool IsPointerOverGameObject() const { return data_.pointerEnter != nullptr || overAny_; }
    /// The widget hit by the press being held; nullptr when the press
    /// began on nothing that catches the pointer, or no press is held.
    GameObject* rawPress() const { return pressed_ ? data_.rawPress : nullptr; }
    /// Whether the press being held began on a widget that catches the pointer (a button, a
    /// dialog), even if that widget has gone since.
    bool pressBeganOnWidget() const { return pressed_ && pressOnWidget_; }
    /// Pixels the pointer must move before a press becomes a drag.
    static float DragThreshold();
    /// A component or its object is going away.
    void Forget(Component* component);
    /// Drops the press, drag and selection (tests, scene changes).
    void Reset();

    /// The first object from go upwards with an enabled handler of the kind; nullptr if none.
    static GameObject* FindHandler(GameObject* go, PointerEventKind kind);
    /// Calls the handlers of the kind on one object; false when it has none.
    static bool Execute(GameObject* go, PointerEventKind kind, PointerEventData& data);

  private:
    EventSystem() = default;
    void Press(Vec2 at);
    void Release(Vec2 at);
    void Move(Vec2 at);
    /// The wheel turns the top-most scroll handler under the pointer.
    void Scroll(Vec2 at, Vec2 wheel);
    void Hover(GameObject* hit);

    PointerEventData data_;
    GameObject* selected_ = nullptr;
    GameObject* hovered_ = nullptr;
    bool overAny_ = false;
    bool pressed_ = false;
    bool pressOnWidget_ = false;
    Vec2 last_{};
};

}  // namespace eng
