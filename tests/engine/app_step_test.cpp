// The frame loop driven one step at a time, as the browser drives it: the same frames, hooks and
// way out as the desktop's own loop.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/platform/app.h"
#include "support/world_fixture.h"

namespace {

using AppStepTest = WorldTest;

// A negative count sets no frame limit, which the quit test uses so that Quit alone ends the run.
eng::AppConfig Headless(int64_t frames) {
    eng::AppConfig config;
    config.headless = true;
    config.frames = frames;
    return config;
}

TEST_F(AppStepTest, StepsRunTheFrameLimitThenStopAndTheWayOutRunsOnce) {
    eng::App app(Headless(3));
    ASSERT_TRUE(app.Init());
    int frameHooks = 0, shutdowns = 0;
    app.AddFrameHook([&] { ++frameHooks; });
    app.AddShutdownHook([&] { ++shutdowns; });
    // The frame counter belongs to the process and not to this app, so the test compares
    // differences.
    const int64_t before = eng::Time::frameCount();
    app.BeginRun();
    int steps = 0;
    while (app.Step()) ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(app.Step()) << "a step past the limit runs nothing";
    EXPECT_EQ(app.framesRun(), 3);
    EXPECT_EQ(frameHooks, 3);
    EXPECT_EQ(eng::Time::frameCount() - before, 3);
    EXPECT_NEAR(app.simulatedSeconds(), 3.0 / 60.0, 1e-6);
    // EndRun already runs the shutdown hooks; the two Shutdown calls after it must find that done
    // and not run them again.
    app.EndRun();  // a page's way out keeps the window
    EXPECT_EQ(shutdowns, 1);
    app.Shutdown();
    app.Shutdown();
    EXPECT_EQ(shutdowns, 1) << "the way out runs once, whichever way it was taken";
}

TEST_F(AppStepTest, AQuitEndsTheStepsAsItEndsTheLoop) {
    for (const bool stepped : {true, false}) {
        // The quit request is static and outlives the app, so without this the second turn would
        // start with the first turn's request still set.
        eng::Application::ClearQuit();
        eng::App app(Headless(-1));
        ASSERT_TRUE(app.Init());
        app.AddFrameHook([&] {
            // The count already includes the frame whose hook is running, so a quit asked for at 5
            // ends both ways of running with five frames and no sixth.
            if (app.framesRun() == 5) eng::Application::Quit();
        });
        if (stepped) {
            app.BeginRun();
            while (app.Step()) {
            }
            app.Shutdown();
        } else {
            EXPECT_EQ(app.Run(), 0);
        }
        EXPECT_EQ(app.framesRun(), 5) << (stepped ? "stepped" : "its own loop");
    }
}

}  // namespace
