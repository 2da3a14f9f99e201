// A seeded autoplay career with the cash-reward programme on: once, a pause was tapped in the
// very frame a level passed, time stood still under the chapter card that follows, and the
// career stood at level 19 for the rest of its hour. The case itself is held by the pause tests
// of the screens (level_test, chapter_start_test); this career keeps the whole flow going.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_process.h"

namespace {

class CashCareerTest : public GameProcessTest {};

TEST_F(CashCareerTest, APassInTheFrameOfAPauseDoesNotStallTheCareer) {
    // The simulated programme's budget as it was when the stall was found, so the career
    // meets the same frame.
    std::ofstream(In("host.json")) << R"({"cashReward": true, "dailyCashBudgetCents": 150})";
    // Found with the draws of the standard library's distributions (the pass came at frame
    // 31,050); with the game's own range arithmetic the same seed's ten minutes see level 17.
    const GameRun run =
        Run("--headless --autoplay --seed 3 --frames 36000 --host-settings " + In("host.json") +
            " --data-dir " + In("data") + " --report " + In("r.json"));
    ASSERT_EQ(run.code, 0) << run.err;
    std::ifstream in(In("r.json"));
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_GE(report["level"].get<int>(), 17) << "the career stands still at a level";
    EXPECT_EQ(report["scene"], "main");
}

}  // namespace
