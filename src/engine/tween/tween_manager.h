#pragma once
// Runs every live tween once a frame, after the components' Update and the routines, on game
// or unscaled time. A tween linked to a component dies with it.
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace eng {

class TweenManager : public WorldSystem {
  public:
    static TweenManager& Instance();
    /// Starts running a tween (the Tweens helpers do this).
    Tween::Ptr Add(Tween::Ptr tween);
    /// Kills every tween (tests, shutdown); no callbacks run.
    void KillAll();
    /// Kills the tweens linked to a component; with complete they jump to their end.
    void KillLinked(const Component* owner, bool complete = false);
    size_t count() const { return tweens_.size(); }

    void AfterUpdate() override;
    void OnComponentDestroyed(Component* c) override;

  private:
    TweenManager() = default;
    std::vector<Tween::Ptr> tweens_;
    std::vector<Tween::Ptr> running_;
};

}  // namespace eng
