// The bot's lapse: asked to, it lets a ball hit it once, so that a short career meets a defeat
// and its revive on every run (the sound check counts on it), and the career goes on after it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_process.h"

namespace {

class AutoplayLapseTest : public GameProcessTest {
  protected:
    nlohmann::json Career(const std::string& extra, const std::string& name) {
        const GameRun run = Run("--headless --autoplay --seed 1 --frames 7200 " + extra +
                                " --data-dir " + In(name) + " --report " + In(name + ".json"));
        EXPECT_EQ(run.code, 0) << run.err;
        std::ifstream in(In(name + ".json"));
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(AutoplayLapseTest, ALapseMeetsADefeatAndItsReviveAndTheCareerGoesOn) {
    const auto plain = Career("", "plain");
    const auto lapsed = Career("--autoplay-lapse 30", "lapsed");
    ASSERT_TRUE(plain.is_object() && lapsed.is_object());
    ASSERT_EQ(plain["defeats"], 0) << "this seed's two minutes meet no defeat of their own";
    // The lapse's defeat is the run's first and is revived; the career differs from there on
    // and may meet a later defeat of its own, which the bot gives up.
    EXPECT_GE(lapsed["defeats"].get<int>(), 1) << lapsed.dump();
    EXPECT_EQ(lapsed["revives"], 1);
    EXPECT_EQ(lapsed["sounds"]["defeat"], lapsed["defeats"]);
    EXPECT_EQ(lapsed["sounds"]["revive"], 1);
    EXPECT_GE(lapsed["level"].get<int>(), 2) << "the career goes on after the revive";
}

}  // namespace
