/*
 * Plays a value from its start to its target as time is fed in. Step uses up the delay, calls
 * Begin once, turns the elapsed time into a fraction of the current loop and hands the eased
 * result to Apply, which subclasses implement. Reaching the end goes through Kill and Finish,
 * which leave the tween inactive. Sequence calls Begin and Apply on its steps directly, bypassing
 * their Step.
 */
#include "engine/tween/tween.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kEpsilon = 1e-5f;
}

Tween::Tween(float duration) : duration_(duration > 0 ? duration : 0) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Lets Sequence tell a chosen easing from the default one.
    easeSet_ = true;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Negative counts become -1 and 0 becomes 1, so loops_ > 0 means the tween is finite.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetSnapping(bool snap) {
    snapping_ = snap;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(Component* owner) {
    link_ = owner;
    return *this;
}

float Tween::Snap(float v) const {
    return snapping_ ? std::round(v) : v;
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (complete) {
        // A tween killed during its delay has not read its start value yet, and Apply needs it.
        if (!started_) {
            started_ = true;
            Begin();
        }
        // The end of the last loop: a yoyo with an even count ends where it began.
        bool back = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
        Apply(Evaluate(ease_, back ? 0.0f : 1.0f));
        Finish();
        return;
    }
    active_ = false;
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
}

void Tween::Finish() {
    // Cleared before the callback runs, so a Kill from inside it returns at once. Emptying the
    // callbacks also releases what they captured, which may be a pointer to this tween.
    active_ = false;
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
    if (done) done();
}

void Tween::Step(float seconds) {
    if (!active_) return;
    if (delay_ > 0) {
        delay_ -= seconds;
        if (delay_ > kEpsilon) return;
        // Time beyond the delay is played: with 0.1 s left, a step of 0.25 s plays 0.15 s.
        seconds = -delay_;
        delay_ = 0;
    }
    if (!started_) {
        started_ = true;
        Begin();
        if (!active_) return;
    }
    elapsed_ += seconds;
    if (duration_ <= 0) {
        Kill(true);
        return;
    }
    float loopsPlayed = elapsed_ / duration_;
    // kEpsilon is in seconds here; dividing by duration_ turns it into loops, so a rounding error
    // just short of the end does not cost another frame.
    bool done = loops_ > 0 && loopsPlayed >= static_cast<float>(loops_) - kEpsilon / duration_;
    if (done) {
        Kill(true);
        return;
    }
    int index = static_cast<int>(std::floor(loopsPlayed));
    float t = loopsPlayed - static_cast<float>(index);
    // With duration 0.5 and 0.8 elapsed, loopsPlayed is 1.6: index 1, t 0.6. Yoyo plays odd loops
    // backwards, so t becomes 0.4 before easing.
    if (loopType_ == LoopType::Yoyo && index % 2 == 1) t = 1 - t;
    Apply(Evaluate(ease_, t));
    if (onUpdate_ && active_) onUpdate_();
}

// --- value tweens ----------------------------------------------------------------------

FloatTween::FloatTween(std::function<float()> get, std::function<void(float)> set, float to,
                       float duration)
    : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

void FloatTween::Begin() {
    from_ = get_ ? get_() : 0;
}

void FloatTween::Apply(float fraction) {
    if (set_) set_(Snap(Lerp(from_, to_, fraction)));
}

VectorTween::VectorTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                         float duration)
    : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

void VectorTween::Begin() {
    from_ = get_ ? get_() : Vec3{};
}

void VectorTween::Apply(float fraction) {
    if (!set_) return;
    Vec3 v = Lerp(from_, to_, fraction);
    set_({Snap(v.x), Snap(v.y), Snap(v.z)});
}

// --- sequence ----------------------------------------------------------------------------

Sequence::Sequence() : Tween(0) {}

Sequence& Sequence::Append(Tween::Ptr step) {
    if (!step) return *this;
    // The length so far is the new step's start, so it must be stored before duration_ grows.
    steps_.push_back({step, duration_});
    duration_ += step->duration_;
    // A step's own default easing does not apply inside a sequence.
    return *this;
}

void Sequence::Apply(float fraction) {
    // With steps of 0.2 s and 0.3 s, fraction 0.6 is 0.3 s: the first step is applied at its end,
    // the second at a third of its way.
    const float at = fraction * duration_;
    for (auto& s : steps_) {
        if (at < s.start) break;
        Tween& step = *s.tween;
        // Earlier steps have just been set to their ends, so Begin reads the value they left. It
        // runs once per step; later loops reuse that start.
        if (!s.begun) {
            s.begun = true;
            step.started_ = true;
            step.Begin();
        }
        float local = step.duration_ > 0 ? (at - s.start) / step.duration_ : 1.0f;
        local = Clamp01(local);
        step.Apply(step.easeSet_ ? Evaluate(step.ease_, local) : local);
        if (at < s.start + step.duration_) break;
    }
}

}  // namespace eng
