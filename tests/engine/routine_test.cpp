// Routines and scheduled calls on the virtual clock.
#include "engine/scene/routine.h"

#include "engine/core/time.h"
#include "probe.h"
#include "support/world_fixture.h"

using eng::Routine;
using eng::Time;
using eng::World;

namespace {

// Adds one mark when the wait is over. The routine keeps only the pointer, so the caller's counter
// must outlive it.
Routine WaitThenMark(float seconds, bool realtime, int* marks) {
    if (realtime) {
        co_await eng::WaitForSecondsRealtime(seconds);
    } else {
        co_await eng::WaitForSeconds(seconds);
    }
    ++*marks;
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child begins");
    co_await eng::NextFrame{};
    log->push_back("child ends");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent begins");
    // Runs the child to its first wait at once, then holds the parent until the child has ended.
    co_await Child(log);
    log->push_back("parent goes on");
    // The log reaches only four entries by itself, so this wait lasts until the test makes it
    // longer.
    co_await eng::WaitUntil([log] { return log->size() > 10; });
}

}  // namespace

class RoutineTest : public WorldTest {};

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroAndResumeAfterAPause) {
    auto* owner = World::Get().CreateObject("host")->AddComponent<Probe>();
    int marks = 0;
    owner->StartCoroutine(WaitThenMark(1.0f, false, &marks));
    // Half a second before the pause and 0.45 after it make 0.95 s of game time, just short of the
    // wait; the last 0.1 brings it to 1.05. The five seconds between must add nothing.
    Seconds(0.5f);
    Time::SetTimeScale(0);
    Seconds(5.0f);  // the pause
    EXPECT_EQ(marks, 0) << "game time must not pass while the time scale is 0";
    Time::SetTimeScale(1);
    Seconds(0.45f);
    EXPECT_EQ(marks, 0);
    Seconds(0.1f);
    EXPECT_EQ(marks, 1) << "the wait ends about 1 s of game time after it began";
}

TEST_F(RoutineTest, UnscaledWaitsGoOnDuringAPause) {
    auto* owner = World::Get().CreateObject("host")->AddComponent<Probe>();
    int marks = 0;
    // Set before the routine starts, so the whole wait falls within the pause: 0.2 s is too short
    // for 0.25, 0.3 s is enough.
    Time::SetTimeScale(0);
    owner->StartCoroutine(WaitThenMark(0.25f, true, &marks));
    Seconds(0.2f);
    EXPECT_EQ(marks, 0);
    Seconds(0.1f);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, ARoutineEndsWithItsObjectAndAStoppedHandleNeverResumes) {
    auto* go = World::Get().CreateObject("host");
    auto* owner = go->AddComponent<Probe>();
    int marks = 0;
    owner->StartCoroutine(WaitThenMark(0.1f, false, &marks));
    auto handle = owner->StartCoroutine(WaitThenMark(0.1f, false, &marks));
    // Two ways to end a routine: this one is stopped by its handle, the first is left for
    // SetActive(false) to end. Switching the object on again must revive neither.
    World::Get().routines().Stop(handle);
    go->SetActive(false);
    go->SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(marks, 0) << "switching the object off ends its routines for good";

    auto* other = World::Get().CreateObject("other")->AddComponent<Probe>();
    other->StartCoroutine(WaitThenMark(0.1f, false, &marks));
    World::Get().Destroy(other->gameObject());
    Seconds(0.5f);
    EXPECT_EQ(marks, 0);
    // No marks only shows that nothing resumed; the count shows that the ended routines were also
    // let go.
    EXPECT_EQ(World::Get().routines().Count(), 0u);
}

TEST_F(RoutineTest, AnUnownedRoutineOutlivesSceneObjects) {
    int marks = 0;
    // With a null owner there is no object whose end would stop it, so it runs on while the ball
    // is switched off.
    World::Get().routines().Start(WaitThenMark(0.16f, false, &marks), nullptr);
    auto* go = World::Get().CreateObject("ball");
    Frames(1);
    go->SetActive(false);
    Seconds(0.3f);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, NestedRoutinesRunInOrderAndPredicateWaitsResume) {
    std::vector<std::string> log;
    auto* owner = World::Get().CreateObject("host")->AddComponent<Probe>();
    auto handle = owner->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}))
        << "runs at once to its first wait";
    // One frame does two things: the child ends, and the parent goes on in that same frame without
    // waiting for another.
    Frames(1);
    EXPECT_EQ(log.back(), "parent goes on");
    EXPECT_TRUE(World::Get().routines().IsRunning(handle));
    // Eleven entries satisfy the parent's "more than 10"; the predicate is asked again in the next
    // frame.
    log.resize(11);
    Frames(1);
    EXPECT_FALSE(World::Get().routines().IsRunning(handle));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartOthers) {
    auto* owner = World::Get().CreateObject("host")->AddComponent<Probe>();
    int marks = 0;
    // Declared ahead of the routine and passed by address, because the handle exists only once
    // StartCoroutine has returned.
    eng::RoutineHandle self;
    auto body = [](eng::RoutineHandle* me, Probe* p, int* m) -> Routine {
        // This wait must come before the handle is used. The body runs at once to its first wait,
        // so without it `*me` would be read before the assignment to `self`.
        co_await eng::NextFrame{};
        p->StartCoroutine(WaitThenMark(0, false, m));
        // The call returns into the running body, which can only be left at a wait; the next
        // co_await is where the routine ends.
        World::Get().routines().Stop(*me);
        co_await eng::NextFrame{};
        *m += 100;  // never reached
    };
    self = owner->StartCoroutine(body(&self, owner, &marks));
    Frames(5);
    // The single mark comes from the routine started inside the body, which must survive the end
    // of the one that started it.
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(World::Get().routines().Count(), 0u);
}

class InvokeTest : public WorldTest {};

TEST_F(InvokeTest, ScheduledCallsFollowGameTimeRepeatAndCancel) {
    auto* p = World::Get().CreateObject("host")->AddComponent<Probe>();
    Probe::Journal().clear();
    p->Invoke("Ping", 0.5f);
    // First call after 0.1 s, then every 0.2 s: 0.1, 0.3, 0.5 and so on, until cancelled.
    p->InvokeRepeating("Spwan", 0.1f, 0.2f);
    p->Invoke("NoSuchOperation", 0.1f);
    p->Invoke("NoSuchOperation", 0.3f);
    EXPECT_EQ(problems, (std::vector<std::string>{"Call \"NoSuchOperation\" scheduled on Probe of "
                                                  "\"host\": no receiver answers that name"}))
        << "told once, at the first scheduling";
    EXPECT_TRUE(p->IsInvoking("Ping"));
    Seconds(0.45f);
    auto count = [](const std::string& what) {
        return std::count(Probe::Journal().begin(), Probe::Journal().end(), what);
    };
    EXPECT_EQ(count("probe.Ping"), 0);
    EXPECT_EQ(count("probe.Spwan"), 2);  // at 0.1 and 0.3
    Seconds(0.1f);
    EXPECT_EQ(count("probe.Ping"), 1);
    EXPECT_FALSE(p->IsInvoking("Ping"));
    // The third call, at 0.5, has already come by now (0.55 s). The second that follows would
    // bring five more if the cancelling failed.
    p->CancelInvoke("Spwan");
    Seconds(1.0f);
    EXPECT_EQ(count("probe.Spwan"), 3);
    EXPECT_FALSE(p->IsInvoking("Spwan"));
}

TEST_F(InvokeTest, TheFixedStepAccumulatorIsClampedAfterAStall) {
    // Has no type macro, so it is in every frame list; only the fixed step is counted.
    struct Counter : eng::Component {
        std::string_view TypeName() const override { return "Counter"; }
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = World::Get().CreateObject("c")->AddComponent<Counter>();
    Frames(60);
    EXPECT_NEAR(c->steps, 50, 1) << "50 physics steps a second";
    c->steps = 0;
    // At 50 steps a second the stall is worth 150 steps. The cap keeps one slow frame from causing
    // a burst of physics that would slow the next.
    World::Get().Frame(3.0f);  // a stall of three seconds
    EXPECT_LE(c->steps, World::kMaxFixedStepsPerFrame);
    c->steps = 0;
    Time::SetTimeScale(0);
    // With the time scale at 0 no step may run, not even one left over from the stall.
    Frames(30);
    EXPECT_EQ(c->steps, 0);
}
