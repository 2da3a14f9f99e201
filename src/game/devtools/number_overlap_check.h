#pragma once
// A measuring aid: counts the drawn frames in which two ball numbers that a player sees whole are
// drawn over each other (so that together they could read as another number). It follows the
// world layer's own drawing order and the numbers' drawn pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/world.h"

class Enemies;

class NumberOverlapCheck : public eng::WorldSystem {
  public:
    /// A number as drawn this frame: the rectangle its digits cover (view pixels), its opacity,
    /// and whether a ball drawn after it covers any of that rectangle.
    struct Number {
        eng::Rect ink;
        float alpha = 1;
        bool hidden = false;
        const Enemies* ball = nullptr;
    };
    /// A number counts as seen whole from this opacity up.
    static constexpr float kWholeAlpha = 0.9f;

    NumberOverlapCheck() = default;
    /// Joins the frame from now on (each drawn or simulated frame is looked at once).
    static NumberOverlapCheck& Start();
    static NumberOverlapCheck* running() { return running_; }

    void Render() override;
    /// Looks at the world as it would be drawn now; the pairs of whole numbers that overlap.
    int CheckNow();

    const std::vector<Number>& numbers() const { return numbers_; }
    int64_t framesChecked() const { return framesChecked_; }
    int64_t framesWithOverlap() const { return framesWithOverlap_; }
    /// Whole numbers looked at over all frames (a run that saw none proves nothing).
    int64_t wholeNumbersSeen() const { return wholeSeen_; }
    int64_t firstOverlapFrame() const { return firstOverlapFrame_; }

  private:
    void Record(int insert);
    void CoverBy(const Enemies& ball);

    std::vector<Number> numbers_;
    int64_t framesChecked_ = 0, framesWithOverlap_ = 0, wholeSeen_ = 0;
    int64_t firstOverlapFrame_ = -1;
    int logged_ = 0;
    static const bool kResetRegistered;  // out of the world, counts at zero
    static inline NumberOverlapCheck* running_ = nullptr;
};
