/*
 * Calls the callback set for each pointer event, with a click sound for presses and clicks, and
 * passes drags to a scroll view. OnPointerDown has to come before the drag events, as it picks
 * that scroll view and stores it in a static shared by all listeners. The drag handlers fetch it
 * through LiveScrollRect and serve it before the widget's own callback.
 */
#include "game/ui/event_trigger_listener.h"

#include "engine/core/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "game/audio/audio_mgr.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_COMPONENT(EventTriggerListener);

namespace {
void PlayClick() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayClipById(1, false);
}
}  // namespace

EventTriggerListener* EventTriggerListener::Get(eng::GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
    return go->AddComponent<EventTriggerListener>();
}

// The reference layout is 720 by 1280, and a CanvasMatch of 0, also assumed without a manager,
// scales by width. On a screen 1080 pixels wide k is 2/3, so a 30 pixel move becomes 20 units;
// with another match, a height of 2560 gives 0.5.
eng::Vec2 EventTriggerListener::ToReferenceUnits(eng::Vec2 d) {
    const UIMgr* mgr = UIMgr::Instance();
    const float match = mgr ? mgr->CanvasMatch : 0;
    const float k = match == 0 ? 720.0f / eng::Screen::width() : 1280.0f / eng::Screen::height();
    return d * k;
}

eng::ScrollRect* EventTriggerListener::LiveScrollRect() {
    if (s_scrollRect && !eng::ScrollRect::IsAlive(s_scrollRect)) s_scrollRect = nullptr;
    return s_scrollRect;
}

unsigned EventTriggerListener::HandledEvents() const {
    // One flag for each handler below; keep the two in step.
    return eng::kPointerDown | eng::kPointerUp | eng::kPointerClick | eng::kPointerEnter |
           eng::kPointerExit | eng::kSelect | eng::kUpdateSelected | eng::kBeginDrag | eng::kDrag |
           eng::kEndDrag;
}

void EventTriggerListener::OnPointerDown(eng::PointerEventData&) {
    // Forgotten first, so a press outside a scroll view cannot drag the previous one. The walk
    // starts at the widget itself, and the nearest scroll view wins.
    s_scrollRect = nullptr;
    for (eng::GameObject* g = gameObject(); g; g = g->parent()) {
        if (auto* scroll = g->GetComponent<eng::ScrollRect>()) {
            s_scrollRect = scroll;
            break;
        }
    }
    if (onDown) {
        PlayClick();
        onDown(gameObject());
    }
}

void EventTriggerListener::OnPointerClick(eng::PointerEventData&) {
    if (onClick) {
        PlayClick();
        onClick(gameObject());
    }
}

void EventTriggerListener::OnPointerUp(eng::PointerEventData&) {
    if (onUp) onUp(gameObject());
}
void EventTriggerListener::OnPointerEnter(eng::PointerEventData&) {
    if (onEnter) onEnter(gameObject());
}
void EventTriggerListener::OnPointerExit(eng::PointerEventData&) {
    if (onExit) onExit(gameObject());
}
void EventTriggerListener::OnSelect(eng::PointerEventData&) {
    if (onSelect) onSelect(gameObject());
}
void EventTriggerListener::OnUpdateSelected(eng::PointerEventData&) {
    if (onUpdateSelect) onUpdateSelect(gameObject());
}

void EventTriggerListener::OnBeginDrag(eng::PointerEventData& data) {
    if (eng::ScrollRect* s = LiveScrollRect()) s->OnBeginDrag(data);
    if (onBeginDrag) onBeginDrag(gameObject());
}

void EventTriggerListener::OnDrag(eng::PointerEventData& data) {
    if (eng::ScrollRect* s = LiveScrollRect()) s->OnDrag(data);
    if (onDrag) onDrag(gameObject(), ToReferenceUnits(data.delta));
    if (onDragObj) onDragObj(gameObject(), data.position, data.delta);
}

void EventTriggerListener::OnEndDrag(eng::PointerEventData& data) {
    if (eng::ScrollRect* s = LiveScrollRect()) s->OnEndDrag(data);
    // Despite its name, this callback marks the end of the drag, wherever the pointer is.
    if (onDragOut) onDragOut(gameObject());
}
