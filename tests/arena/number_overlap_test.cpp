// The overlap check: two ball numbers seen whole (not under a ball drawn after them, opaque)
// whose digits are drawn over each other; and runs of the game in which that never happens.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "arena_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/arena/ball_feel.h"
#include "game/devtools/number_overlap_check.h"
#include "support/game_process.h"

using NumberOverlapTest = ArenaTest;

TEST_F(NumberOverlapTest, CountsOnlyWholeNumbersDrawnOverEachOther) {
    struct Case {
        const char* what;
        float bx;           // where the second ball is (the first at 0)
        int liftA;          // the first ball's number canvas lifted to this order (0: its own)
        float alphaA;       // the first ball's number opacity
        int pairs, hidden;  // overlapping whole pairs; numbers under a ball drawn after them
    };
    const Case cases[] = {
        {"stacked, in depth order: the rear number is under the front ball", 0, 0, 1, 0, 1},
        {"stacked, the rear number lifted over the front ball", 0, 100, 1, 1, 0},
        {"lifted but faded out", 0, 100, 0.5f, 0, 0},
        {"side by side, clear of each other", 2.2f, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        LoadArena(false);
        Frames(1);
        Enemies* a = Ball(1, {0, 1, 0}, 13);
        Enemies* b = Ball(1, {c.bx, 1, 0}, 10);
        Enemies::SetSortOrder(a->gameObject(), 20);
        Enemies::SetSortOrder(b->gameObject(), 30);
        a->GetComponent<BallFeel>()->ShowLife(13);
        b->GetComponent<BallFeel>()->ShowLife(10);
        if (c.liftA)
            a->gameObject()->GetChild(0)->GetComponent<eng::Canvas>()->sortingOrder = c.liftA;
        a->lifeText->SetAlpha(c.alphaA);
        NumberOverlapCheck check;
        EXPECT_EQ(check.CheckNow(), c.pairs);
        ASSERT_EQ(check.numbers().size(), 2u) << "both numbers are drawn";
        int hidden = 0;
        for (const auto& n : check.numbers()) {
            hidden += n.hidden;
            EXPECT_GT(n.ink.w, 0);
            EXPECT_GT(n.ink.h, 0);
        }
        EXPECT_EQ(hidden, c.hidden);
    }
}

// Short versions of bench/overlap.sh: a minute of the busy arena and of a whole session.
class NumberOverlapRunTest : public GameProcessTest {};

TEST_F(NumberOverlapRunTest, AMinuteOfPlayDrawsNoTwoWholeNumbersOverEachOther) {
    for (const std::string mode : {"--scenario busy", "--autoplay"}) {
        SCOPED_TRACE(mode);
        const std::string report = In("report.json");
        const GameRun run =
            Run("--headless " + mode + " --frames 3600 --overlap-check --data-dir " + In("data") +
                " --report " + report);
        ASSERT_EQ(run.code, 0) << run.err;
        std::ifstream in(report);
        const auto figures = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(figures.contains("numberOverlaps")) << run.err;
        const auto& o = figures["numberOverlaps"];
        EXPECT_EQ(o["framesChecked"], 3600);
        EXPECT_EQ(o["framesWithOverlap"], 0) << run.err;
        EXPECT_GT(o["wholeNumbersSeen"].get<int64_t>(), 1000) << "numbers were on the screen";
        std::filesystem::remove_all(In("data"));
    }
}
