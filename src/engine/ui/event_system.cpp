/*
 * Follows one pointer from frame to frame. Process compares the button and position with the last
 * frame and calls Press, Move, Release or Hover; these climb from the widget hit to a handler with
 * FindHandler and send through Execute. data_ carries the press target, drag target and click
 * eligibility from Press to Release. Handlers run in between and can lead to Forget, which nulls
 * those pointers, so later steps read them again.
 */
#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"

namespace eng {

ORB_REGISTER_RESET(ResetStage::Observers, "EventSystem", [] { EventSystem::Instance().Reset(); });

EventSystem& EventSystem::Instance() {
    static EventSystem system;
    return system;
}

// Scales with the screen so the distance feels alike at different resolutions: 10 pixels at a
// width of 720, 15 at 1080.
float EventSystem::DragThreshold() {
    return 10.0f * Screen::width() / 720.0f;
}

// Lets a child pass an event up to its parent, as when a label inside a button is hit. A destroyed
// object on the way ends the search, even if something above it could handle the kind.
GameObject* EventSystem::FindHandler(GameObject* go, PointerEventKind kind) {
    for (GameObject* g = go; g; g = g->parent()) {
        if (g->destroyed()) return nullptr;
        for (const auto& c : g->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->HandledEvents() & kind) && c->isActiveAndEnabled()) return g;
        }
    }
    return nullptr;
}

// Sends to this object only, without climbing, and to each of its active components that handles
// the kind. The result stays true if a handler destroys the object.
bool EventSystem::Execute(GameObject* go, PointerEventKind kind, PointerEventData& data) {
    if (!go || go->destroyed()) return false;
    bool any = false;
    // Index loop: a handler may add components or destroy the object.
    for (size_t i = 0; i < go->components().size() && !go->destroyed(); ++i) {
        Component* c = go->components()[i].get();
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (!h || !(h->HandledEvents() & kind) || !c->isActiveAndEnabled()) continue;
        any = true;
        switch (kind) {
            case kPointerDown:
                h->OnPointerDown(data);
                break;
            case kPointerUp:
                h->OnPointerUp(data);
                break;
            case kPointerClick:
                h->OnPointerClick(data);
                break;
            case kPointerEnter:
                h->OnPointerEnter(data);
                break;
            case kPointerExit:
                h->OnPointerExit(data);
                break;
            case kInitializePotentialDrag:
                h->OnInitializePotentialDrag(data);
                break;
            case kBeginDrag:
                h->OnBeginDrag(data);
                break;
            case kDrag:
                h->OnDrag(data);
                break;
            case kEndDrag:
                h->OnEndDrag(data);
                break;
            case kSelect:
                h->OnSelect(data);
                break;
            case kDeselect:
                h->OnDeselect(data);
                break;
            case kUpdateSelected:
                h->OnUpdateSelected(data);
                break;
            case kScroll:
                h->OnScroll(data);
                break;
        }
    }
    return any;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == selected_) return;
    PointerEventData none;
    if (GameObject* old = selected_) {
        // Cleared first, so the deselect handlers find nothing selected.
        selected_ = nullptr;
        Execute(old, kDeselect, none);
    }
    selected_ = object;
    if (object) Execute(object, kSelect, none);
}

void EventSystem::Process() {
    const Vec2 at = Input::mousePosition().xy();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool moved = at.x != last_.x || at.y != last_.y;
    if (down) Press(at);
    // The frame of the press is left out because Press has already taken the position.
    if (pressed_ && !down && moved) Move(at);
    if (up && pressed_) Release(at);
    // Only a free pointer hovers here; Press and Release update the hover themselves.
    if (!down && !up && moved && !pressed_) {
        UiSystem::Instance().Build(false);
        Hover(UiSystem::Instance().Raycast(at));
    }
    last_ = at;
    const Vec2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) Scroll(at, wheel);
    if (selected_) {
        // A copy, so what a handler writes does not reach the state of the press.
        PointerEventData d = data_;
        Execute(selected_, kUpdateSelected, d);
    }
}

void EventSystem::Hover(GameObject* hit) {
    overAny_ = hit != nullptr;
    GameObject* target = FindHandler(hit, static_cast<PointerEventKind>(kPointerEnter));
    GameObject* exitTarget = FindHandler(hit, static_cast<PointerEventKind>(kPointerExit));
    // An object that handles only exit is tracked too, or it would never be told that the pointer
    // left.
    if (!target) target = exitTarget;
    data_.pointerEnter = hit;
    // Compares handlers, not the widgets hit: moving from a button's icon to its label sends
    // nothing when both lead to the same button.
    if (target == hovered_) return;
    if (GameObject* old = hovered_) {
        hovered_ = nullptr;
        Execute(old, kPointerExit, data_);
    }
    hovered_ = target;
    if (target) Execute(target, kPointerEnter, data_);
}

void EventSystem::Scroll(Vec2 at, Vec2 wheel) {
    UiSystem::Instance().Build(false);
    GameObject* target = FindHandler(UiSystem::Instance().Raycast(at), kScroll);
    if (!target) return;
    // The wheel has its own event data and leaves a held press or drag untouched.
    PointerEventData d;
    d.position = at;
    d.scrollDelta = wheel;
    Execute(target, kScroll, d);
}

void EventSystem::Press(Vec2 at) {
    UiSystem::Instance().Build(false);
    GameObject* hit = UiSystem::Instance().Raycast(at);
    data_ = PointerEventData{};
    data_.position = at;
    data_.pressPosition = at;
    data_.eligibleForClick = true;
    data_.rawPress = hit;
    pressed_ = true;
    pressOnWidget_ = hit != nullptr;
    last_ = at;
    Hover(hit);
    // Selection follows the press: anything that cannot be selected clears it.
    if (FindHandler(hit, kSelect) != selected_) SetSelectedGameObject(nullptr);
    // The object that takes the press also gets the release. One that handles only clicks is still
    // remembered, since Release compares it with the click handler under the pointer.
    GameObject* press = FindHandler(hit, kPointerDown);
    if (press) {
        Execute(press, kPointerDown, data_);
    } else {
        press = FindHandler(hit, kPointerClick);
    }
    data_.pointerPress = press;
    data_.pointerDrag = FindHandler(hit, kDrag);
    if (data_.pointerDrag) Execute(data_.pointerDrag, kInitializePotentialDrag, data_);
}

void EventSystem::Move(Vec2 at) {
    data_.delta = at - data_.position;
    data_.position = at;
    // At a width of 720, a press at x 100 moved to 106 stays a press. Moved on to 112 it has gone
    // 12 pixels, so begin-drag and the first drag both get a delta of 12 rather than 6.
    if (data_.pointerDrag && !data_.dragging) {
        Vec2 d = at - data_.pressPosition;
        if (d.Length() >= DragThreshold()) {
            data_.dragging = true;
            // Start the drag from where the press was, so no movement is lost.
            data_.delta = at - data_.pressPosition;
            Execute(data_.pointerDrag, kBeginDrag, data_);
            // A drag taken by another object, such as a list around a button, ends the press: the
            // button gets its release now and no click later. When one object handles both, it
            // keeps the press and can still be clicked.
            if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
                Execute(data_.pointerPress, kPointerUp, data_);
                data_.eligibleForClick = false;
                data_.pointerPress = nullptr;
            }
        }
    }
    if (data_.dragging && data_.pointerDrag) Execute(data_.pointerDrag, kDrag, data_);
}

void EventSystem::Release(Vec2 at) {
    if (at.x != data_.position.x || at.y != data_.position.y) Move(at);
    data_.delta = {0, 0};
    UiSystem::Instance().Build(false);
    GameObject* hit = UiSystem::Instance().Raycast(at);
    if (GameObject* press = data_.pointerPress) {
        Execute(press, kPointerUp, data_);
        // The press is read again because the release handler may have led to Forget. A click also
        // needs the pointer to be let go over the same click handler, so sliding off a button
        // cancels it.
        if (data_.eligibleForClick && data_.pointerPress &&
            FindHandler(hit, kPointerClick) == data_.pointerPress) {
            Execute(data_.pointerPress, kPointerClick, data_);
        }
    }
    if (data_.dragging && data_.pointerDrag) Execute(data_.pointerDrag, kEndDrag, data_);
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    pressed_ = false;
    // A touch leaves nothing hovered.
    Hover(nullptr);
    // Hover has just cleared this; it is set again so IsPointerOverGameObject still answers for
    // the place of the release.
    overAny_ = hit != nullptr;
}

// Works by object, so losing one component drops every role its object had. No events are sent,
// and pressed_ stays set because the button is still held.
void EventSystem::Forget(Component* component) {
    GameObject* go = component->gameObject();
    if (!go) return;
    if (data_.pointerPress == go) data_.pointerPress = nullptr;
    if (data_.pointerDrag == go) {
        data_.pointerDrag = nullptr;
        data_.dragging = false;
    }
    if (data_.pointerEnter == go) data_.pointerEnter = nullptr;
    if (data_.rawPress == go) data_.rawPress = nullptr;
    if (hovered_ == go) hovered_ = nullptr;
    if (selected_ == go) selected_ = nullptr;
}

// Sends no exit, deselect or end-drag events.
void EventSystem::Reset() {
    data_ = PointerEventData{};
    selected_ = nullptr;
    hovered_ = nullptr;
    pressed_ = false;
    overAny_ = false;
}

}  // namespace eng
