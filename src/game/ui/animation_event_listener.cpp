/*
 * Lets callers hear when an animation clip starts and ends. Get prepares the object's listener and
 * puts two named events on the chosen clip; those names are mapped to OnStart and OnComplete,
 * which pass the object and the animator's current clip to the callbacks.
 */
#include "game/ui/animation_event_listener.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/animator.h"

ORB_REGISTER_COMPONENT(AnimationEventListener);

void AnimationEventListener::Awake() {
    animator = GetComponent<eng::Animator>();
}

AnimationEventListener* AnimationEventListener::Get(eng::GameObject* go,
                                                    const std::string& clipName) {
    if (!go) return nullptr;
    auto* listener = go->GetComponent<AnimationEventListener>();
    if (!listener) listener = go->AddComponent<AnimationEventListener>();
    auto* anim = go->GetComponent<eng::Animator>();
    listener->animator = anim;
    if (!anim || anim->clips().empty()) return listener;
    // The first clip is the fallback, also when clipName matches none.
    std::shared_ptr<eng::AnimationClip> clip = anim->clips().front();
    if (!clipName.empty()) {
        for (const auto& c : anim->clips()) {
            if (c->name == clipName) clip = c;
        }
    }
    // The events stay on the clip, so a second Get adds no duplicates. A clip that already has
    // events of its own is left unchanged.
    if (clip->events.empty()) {
        clip->AddEvent({0, "OnStart"});
        clip->AddEvent({clip->length, "OnComplete"});
    }
    return listener;
}

void AnimationEventListener::OnStart() {
    if (onStart) onStart(gameObject(), animator ? animator->currentClip().get() : nullptr);
}

void AnimationEventListener::OnComplete() {
    if (onComplete) onComplete(gameObject(), animator ? animator->currentClip().get() : nullptr);
}
