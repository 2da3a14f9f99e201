#pragma once
// One running change of a value over time: from where the value is when the tween starts (after
// its delay) to a target, eased, optionally looping (restart or yoyo), on game or unscaled
// time. A Sequence plays tweens one after another under one easing for the whole.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/math.h"
#include "engine/tween/ease.h"

namespace eng {

class Component;

enum class LoopType { Restart, Yoyo };

class Tween {
  public:
    using Ptr = std::shared_ptr<Tween>;
    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings; each returns the tween for chaining.
    Tween& SetEase(Ease ease);
    /// Seconds to wait before the tween starts (and takes its start value).
    Tween& SetDelay(float seconds);
    /// Plays loops times in all; -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on unscaled time: it goes on while the game's time scale is 0.
    Tween& SetUpdate(bool unscaled);
    /// Rounds every value it sets to whole units.
    Tween& SetSnapping(bool snap);
    Tween& OnComplete(std::function<void()> callback);
    /// Called after every step with the eased fraction.
    Tween& OnUpdate(std::function<void()> callback);
    /// The tween dies with this component (usually one on the tweened object).
    Tween& SetLink(Component* owner);

    /// Stops the tween where it is; with complete, jumps to the end and runs OnComplete first.
    void Kill(bool complete = false);
    /// Alive: neither killed nor finished.
    bool IsActive() const { return active_; }
    /// Alive and past its delay.
    bool IsPlaying() const { return active_ && started_; }
    float duration() const { return duration_; }
    /// Seconds played after the delay, over all loops.
    float elapsed() const { return elapsed_; }
    bool unscaled() const { return unscaled_; }
    Component* link() const { return link_; }
    Ease ease() const { return ease_; }

    /// Advances by seconds (the manager does this once a frame).
    void Step(float seconds);

  protected:
    /// Takes the start value (when the delay is over).
    virtual void Begin() {}
    /// Sets the value for an eased fraction (0 = start, 1 = target).
    virtual void Apply(float fraction) = 0;
    bool snapping() const { return snapping_; }
    /// Rounds when snapping is on.
    float Snap(float v) const;

  private:
    friend class Sequence;
    void Finish();

    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool easeSet_ = false;
    bool unscaled_ = false;
    bool snapping_ = false;
    bool active_ = true;
    bool started_ = false;
    Component* link_ = nullptr;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
};

/// A float value reached through a getter and a setter.
class FloatTween : public Tween {
  public:
    FloatTween(std::function<float()> get, std::function<void(float)> set, float to,
               float duration);

  protected:
    void Begin() override;
    void Apply(float fraction) override;

  private:
    std::function<float()> get_;
    std::function<void(float)> set_;
    float from_ = 0, to_;
};

/// A 3-vector value (scale, position) reached through a getter and a setter.
class VectorTween : public Tween {
  public:
    VectorTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);

  protected:
    void Begin() override;
    void Apply(float fraction) override;

  private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 from_{}, to_;
};

/// Tweens played one after the other; the sequence's easing applies to the whole timeline and
/// each step plays linearly inside it unless given an easing of its own.
class Sequence : public Tween {
  public:
    Sequence();
    /// Adds a step at the end; the step's own settings other than its easing are ignored.
    Sequence& Append(Tween::Ptr step);
    size_t stepCount() const { return steps_.size(); }

  protected:
    void Apply(float fraction) override;

  private:
    struct StepState {
        Tween::Ptr tween;
        float start;
        bool begun = false;
    };
    std::vector<StepState> steps_;
};

}  // namespace eng
