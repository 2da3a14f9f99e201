#pragma once
// Reports the start and the end of an animation clip: Get adds the events "OnStart" at 0 and
// "OnComplete" at the clip's end to a clip that has no events yet.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/animation_clip.h"

namespace eng {
class Animator;
}

class AnimationEventListener : public eng::Component {
    ORB_COMPONENT(AnimationEventListener)
    ORB_MESSAGES(AnimationEventListener, {"OnStart", &AnimationEventListener::OnStart},
                 {"OnComplete", &AnimationEventListener::OnComplete})
  public:
    using ClipDelegate = std::function<void(eng::GameObject*, eng::AnimationClip*)>;
    ClipDelegate onStart, onComplete;
    eng::Animator* animator = nullptr;

    void Awake() override;
    /// The listener on go (added when missing), with the clip named clipName (or the first)
    /// hooked.
    static AnimationEventListener* Get(eng::GameObject* go, const std::string& clipName = {});

    void OnStart();
    void OnComplete();
};
