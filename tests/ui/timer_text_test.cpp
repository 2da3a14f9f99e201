// The timer text: its clock formats, the 3-second rule of SetTime, and the countdown's rhythm.
#include "game/ui/timer_text.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_mgr.h"
#include "ui_fixture.h"

TEST(TimerTextFormat, ClockTexts) {
    struct Case {
        int seconds;
        bool h, m, s, hms;
        const char* text;
    };
    // Hours don't wrap at 24: 90061 = 25 * 3600 + 60 + 1 gives 25:01:01. Without the minute part
    // the seconds are not split, so 125 stays "125" even with hours on; with hms set it becomes
    // "125S", whether or not the seconds flag is on.
    const Case cases[] = {
        {120, true, true, true, false, "00:02:00"},
        {90061, true, true, true, false, "25:01:01"},  // a day, an hour, a minute, a second
        {3720, true, true, false, false, "01:02"},
        {125, false, true, true, false, "02:05"},
        {125, true, false, true, false, "125"},
        {125, false, false, true, false, "125"},
        {120, true, true, true, true, "00h:02m:00s"},
        {3720, true, true, false, true, "01h:02m"},
        {125, false, true, true, true, "02m:05s"},
        {125, true, false, false, true, "125S"},
        {9, false, false, false, true, "9S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerText::Format(c.seconds, c.h, c.m, c.s, c.hms), c.text) << c.seconds;
    }
}

class TimerTextTest : public UiTest {
  protected:
    void SetUp() override {
        // The base comes first because it installs the host, and the managers next because they
        // set ui, which the timer's parent is read from.
        UiTest::SetUp();
        MakeManagers();
        eng::GameObject* go = eng::World::Get().CreateObject("lb_timer", ui->FullViewCanvas);
        go->AddComponent<eng::RectTransform>();
        text = go->AddComponent<eng::Text>();
        timer = go->AddComponent<TimerText>();
        timer->showHour = false;
    }
    eng::Text* text = nullptr;
    TimerText* timer = nullptr;
};

TEST_F(TimerTextTest, SetTimeIgnoresChangesUnderThreeSeconds) {
    timer->SetTime(120);
    EXPECT_EQ(text->text(), "02:00");
    // One second away from 120, so the call is dropped and the old value stays.
    timer->SetTime(119);
    EXPECT_EQ(timer->timeValue, 120);
    timer->SetTime(117);
    EXPECT_EQ(timer->timeValue, 117);
    // From 117 this is a step up of exactly 3, so the rule looks at the distance in both
    // directions and lets 3 itself through.
    timer->SetTime(120);
    EXPECT_EQ(timer->timeValue, 120);
    // The distance from 120 is large enough to be taken, and the negative value is then raised to
    // 0.
    timer->SetTime(-5);
    EXPECT_EQ(timer->timeValue, 0);
    EXPECT_EQ(text->text(), "00:00");
    timer->AddTime(-2);
    EXPECT_EQ(timer->timeValue, -2) << "adding has no lower bound";
}

TEST_F(TimerTextTest, CountdownShowsEachSecondAndCallsBackOneSecondAfterZero) {
    int done = 0;
    timer->setCountDownComplete([&done] { ++done; });
    timer->SetTime(3);
    timer->Run();
    timer->Run();  // only one routine
    EXPECT_EQ(text->text(), "00:03");
    // The extra 0.01 s carries the clock past the tick, so the check doesn't hang on frame
    // rounding. Had the second Run started another routine, two seconds would be gone by now.
    Seconds(1.01f);
    EXPECT_EQ(text->text(), "00:02");
    // About 3.01 s have passed and zero is on show, but the callback waits for one more tick, at
    // about 4 s.
    Seconds(2);
    EXPECT_EQ(text->text(), "00:00");
    EXPECT_EQ(done, 0);
    Seconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(timer->isRunning);

    // Switched off, it stops; switched on again, it goes on from where it was.
    timer->SetTime(10);
    // The finished countdown cleared isRunning, so the same timer can be run again.
    timer->Run();
    Seconds(2.01f);
    EXPECT_EQ(timer->timeValue, 8);
    timer->gameObject()->SetActive(false);
    Seconds(3);
    EXPECT_EQ(timer->timeValue, 8);
    timer->gameObject()->SetActive(true);
    EXPECT_TRUE(timer->isRunning);
    Seconds(1.01f);
    // Both 7 and 6 pass: the test leaves open whether the resumed routine counts at once or first
    // waits out a second.
    EXPECT_LE(timer->timeValue, 7);
    EXPECT_GE(timer->timeValue, 6);
}
