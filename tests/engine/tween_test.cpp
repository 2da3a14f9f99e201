// The easings' curves and the tweens' timing: delays, loops and two-step sequences, stepped by
// hand as the tween manager steps them once a frame.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/tween/ease.h"
#include "support/process_fixture.h"

namespace {

using eng::Ease;

// Checks easing curves against a table of known properties, then steps tweens through chosen
// amounts of time and compares the value they drive. The curve and name tests loop over the same
// table, so an ease without a row there goes untested. The timing tests build tweens with
// ValueTween on a local variable, which the tween reads and writes through its two callbacks. No
// clock runs: time passes only through Step, so each expected value follows from the sum of the
// steps before it.
struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;     // the curve's value at t = 0.5
    bool monotonic;   // never goes back on its way from 0 to 1
    bool overshoots;  // passes 1 on the way
};

// An out curve mirrors its in curve, so at one half InCubic gives 0.5 cubed = 0.125 and OutCubic 1
// - 0.125 = 0.875. The in-out curves are symmetric and give 0.5. OutBack passes 1 and must still
// end at 1, so it cannot be monotonic.
const EaseCase kEases[] = {
    {Ease::Linear, "linear", 0.5f, true, false},
    {Ease::InQuad, "inQuad", 0.25f, true, false},
    {Ease::OutQuad, "outQuad", 0.75f, true, false},
    {Ease::InOutQuad, "inOutQuad", 0.5f, true, false},
    {Ease::InCubic, "inCubic", 0.125f, true, false},
    {Ease::OutCubic, "outCubic", 0.875f, true, false},
    {Ease::InOutCubic, "inOutCubic", 0.5f, true, false},
    {Ease::InQuart, "inQuart", 0.0625f, true, false},
    {Ease::OutQuart, "outQuart", 0.9375f, true, false},
    {Ease::OutCirc, "outCirc", 0.8660254f, true, false},
    {Ease::OutBack, "outBack", 1.0876975f, false, true},
    {Ease::Flash, "flash", 0.9846154f, true, false},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(eng::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(eng::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(eng::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        // Outside 0..1 the fraction is clamped.
        EXPECT_NEAR(eng::Evaluate(c.ease, -3.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(eng::Evaluate(c.ease, 7.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, CurvesRiseWithoutTurningBackAndOnlyTheBackEaseOvershoots) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        float previous = 0, highest = 0;
        bool turnedBack = false;
        for (int i = 1; i <= 1000; ++i) {
            const float v = eng::Evaluate(c.ease, i / 1000.0f);
            // The small margin keeps float rounding on flat stretches from counting as a turn
            // back.
            if (v < previous - 1e-6f) turnedBack = true;
            highest = std::max(highest, v);
            previous = v;
        }
        EXPECT_EQ(!turnedBack, c.monotonic);
        // The margin is wider than the rounding allowed at the end point, so a curve that merely
        // lands on 1 does not count as overshooting.
        EXPECT_EQ(highest > 1.0f + 1e-4f, c.overshoots);
    }
}

class EaseNameTest : public ProcessTest {};

TEST_F(EaseNameTest, EachDataNameReadsBackItsCurveAndAnUnknownOneIsLinearWithALine) {
    for (const EaseCase& c : kEases) EXPECT_EQ(eng::EaseFromName(c.name), c.ease) << c.name;
    // Checked before the unknown name is tried, so the single error expected below can only come
    // from that name.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(eng::EaseFromName("OutQuad"), Ease::Linear);  // names are case-sensitive
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"OutQuad\""), std::string::npos);
}

/// A float tween on a plain value, linear unless told.
std::shared_ptr<eng::FloatTween> ValueTween(float& value, float to, float duration) {
    // Both callbacks hold a reference to the caller's variable, which must therefore outlive the
    // tween.
    auto t = std::make_shared<eng::FloatTween>([&value] { return value; },
                                               [&value](float v) { value = v; }, to, duration);
    t->SetEase(Ease::Linear);
    return t;
}

TEST(TweenTimingTest, ADelayedTweenTakesItsStartValueWhenTheDelayEnds) {
    float value = 0;
    auto tween = ValueTween(value, 10, 1.0f);
    tween->SetDelay(0.5f);
    tween->Step(0.4f);
    value = 4;  // moved by someone else during the delay: the tween starts from here
    EXPECT_FALSE(tween->IsPlaying());
    // This step uses up the rest of the delay (0.4 + 0.1 = 0.5) and leaves no time for the
    // movement itself.
    tween->Step(0.1f);
    EXPECT_TRUE(tween->IsPlaying());
    tween->Step(0.5f);
    // Half of the one-second duration has passed since the delay, so the value is 4 + (10 - 4) *
    // 0.5 = 7.
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    tween->Step(0.5f);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    EXPECT_FALSE(tween->IsActive());
}

TEST(TweenTimingTest, YoyoLoopsGoThereAndBackAndCompleteOnce) {
    float value = 0;
    int completed = 0;
    auto tween = ValueTween(value, 1, 0.5f);
    // Each loop is one way, so two Yoyo loops of 0.5 s make one trip up and one back, 1 s in all.
    tween->SetLoops(2, eng::LoopType::Yoyo).OnComplete([&] { ++completed; });
    tween->Step(0.5f);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    tween->Step(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    tween->Step(0.25f);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    EXPECT_FALSE(tween->IsActive());
    // Stepping a finished tween must not call the completion callback again.
    tween->Step(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTimingTest, ASequencePlaysItsStepsOneAfterTheOtherOnItsOwnClock) {
    // The dialogs' pop: up to 1.1 in 0.2 s, then down to 1.0 in 0.05 s.
    float scale = 0.001f;
    int completed = 0;
    auto pop = std::make_shared<eng::Sequence>();
    pop->Append(ValueTween(scale, 1.1f, 0.2f)).Append(ValueTween(scale, 1.0f, 0.05f));
    // The sequence has an ease of its own, apart from those of its steps. Linear keeps the points
    // below plain fractions of each step.
    pop->SetEase(Ease::Linear);
    pop->OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(pop->duration(), 0.25f);

    struct Point {
        // Seconds since the previous point, not since the start.
        float step;
        float scale;
    };
    // Halfway up is 0.001 + (1.1 - 0.001) * 0.5 = 0.5505. The second tween starts from the 1.1 the
    // first one reached, so halfway down is 1.05.
    const Point points[] = {{0.1f, 0.5505f}, {0.1f, 1.1f}, {0.025f, 1.05f}, {0.025f, 1.0f}};
    for (const Point& p : points) {
        pop->Step(p.step);
        EXPECT_NEAR(scale, p.scale, 1e-3f) << "at " << pop->elapsed() << " s";
    }
    EXPECT_FALSE(pop->IsActive());
    pop->Step(0.1f);
    EXPECT_NEAR(scale, 1.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTimingTest, KillingWithCompleteJumpsToTheEndAndKillingAloneFreezes) {
    float a = 0, b = 0;
    int completedA = 0, completedB = 0;
    auto ta = ValueTween(a, 8, 1.0f);
    auto tb = ValueTween(b, 8, 1.0f);
    ta->OnComplete([&] { ++completedA; });
    tb->OnComplete([&] { ++completedB; });
    // A quarter of the way to 8 leaves both values at 2, which is where the plain Kill must leave
    // b.
    ta->Step(0.25f);
    tb->Step(0.25f);
    ta->Kill(true);
    tb->Kill();
    EXPECT_NEAR(a, 8.0f, 1e-4f);
    EXPECT_NEAR(b, 2.0f, 1e-4f);
    EXPECT_EQ(completedA, 1);
    EXPECT_EQ(completedB, 0);
}

}  // namespace
