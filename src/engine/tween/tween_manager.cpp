/*
 * Keeps the running tweens alive by shared ownership and steps each one still active once a frame.
 * A tween killed through KillLinked stays listed until AfterUpdate or OnComponentDestroyed erases
 * it. Stepping goes over a second list, so callbacks may add or kill tweens during the pass.
 */
#include "engine/tween/tween_manager.h"

#include "engine/core/process_state.h"
#include "engine/core/time.h"

namespace eng {

ORB_REGISTER_RESET(ResetStage::Observers, "TweenManager",
                   [] { TweenManager::Instance().KillAll(); });

TweenManager& TweenManager::Instance() {
    static TweenManager* manager = [] {
        auto* m = new TweenManager();
        World::Get().AddSystem(m);
        return m;
    }();
    return *manager;
}

Tween::Ptr TweenManager::Add(Tween::Ptr tween) {
    if (tween) tweens_.push_back(tween);
    return tween;
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->Kill(false);
    tweens_.clear();
}

void TweenManager::KillLinked(const Component* owner, bool complete) {
    if (!owner) return;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Index loop and a pointer of its own: completing a tween runs its OnComplete, which may
        // add tweens and move the vector's storage.
        Tween::Ptr t = tweens_[i];
        if (t->link() == owner) t->Kill(complete);
    }
}

void TweenManager::AfterUpdate() {
    if (tweens_.empty()) return;
    // Tweens added by callbacks during this pass wait for the next frame.
    running_.assign(tweens_.begin(), tweens_.end());
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (auto& t : running_) {
        // An earlier callback in this pass may have killed this one.
        if (t->IsActive()) t->Step(t->unscaled() ? unscaled : scaled);
    }
    running_.clear();
    std::erase_if(tweens_, [](const Tween::Ptr& t) { return !t->IsActive(); });
}

void TweenManager::OnComponentDestroyed(Component* c) {
    bool any = false;
    for (auto& t : tweens_) {
        if (t->link() == c) {
            t->Kill(false);
            any = true;
        }
    }
    if (any) std::erase_if(tweens_, [](const Tween::Ptr& t) { return !t->IsActive(); });
}

}  // namespace eng
