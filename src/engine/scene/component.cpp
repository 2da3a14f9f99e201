/*
 * Forwards a component's calls to its object and to the World, which runs its routines and
 * scheduled calls with this component as their owner. The tag and transform calls use the object
 * unchecked, so they need the component to be attached first and cannot be used in a constructor.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

// The flag changes before the World is told; outside the world, only the flag changes.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_ && gameObject_->inWorld()) World::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // On an inactive object the routine is dropped unrun and the handle is empty. The component's
    // own enabled flag is not consulted.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return {};
    return World::Get().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
    World::Get().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    World::Get().routines().StopAll(this);
}

void Component::Invoke(std::string_view method, float delay) {
    World::Get().ScheduleInvoke(this, method, delay, 0, false);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    World::Get().ScheduleInvoke(this, method, delay, rate, true);
}

void Component::CancelInvoke(std::string_view method) {
    World::Get().CancelInvoke(this, method);
}

void Component::CancelInvoke() {
    World::Get().CancelInvoke(this, {});
}

bool Component::IsInvoking(std::string_view method) const {
    return World::Get().IsInvoking(this, method);
}

}  // namespace eng
