// A headless run's wall clock is virtual: it starts at a fixed moment and follows the frames,
// so two runs of one seed see the same times however long they play.
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "support/process_fixture.h"

namespace {

class VirtualClockTest : public ProcessTest {};

TEST_F(VirtualClockTest, AHeadlessClockStartsAtTheEpochAndFollowsTheFrames) {
    using namespace std::chrono;
    eng::Application::SetHeadless(true);
    EXPECT_EQ(eng::Application::Now().time_since_epoch(), eng::Application::kVirtualEpoch);
    for (int i = 0; i < 3600; ++i) eng::Time::BeginFrame(1.0f / 60.0f);
    const auto after = eng::Application::Now().time_since_epoch() - eng::Application::kVirtualEpoch;
    EXPECT_NEAR(duration<double>(after).count(), 60.0, 0.01);

    eng::Application::SetHeadless(false);
    const auto now = system_clock::now();
    EXPECT_LT(abs(duration<double>(eng::Application::Now() - now).count()), 5.0);
}

}  // namespace
