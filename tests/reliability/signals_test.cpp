// SIGINT and SIGTERM end a run as a quit does: the last flush and the report are written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/prefs/pref_store.h"
#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;
using SignalsTest = GameProcessTest;

TEST_F(SignalsTest, AStopSignalEndsAnEndlessRunWithItsFlushAndReport) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const fs::path data = dir_ / ("data" + std::to_string(signal));
        const fs::path report = dir_ / ("report" + std::to_string(signal) + ".json");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(ORB_BINARY, ORB_BINARY, "--headless", "--autoplay", "--data-dir", data.c_str(),
                  "--report", report.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Well into the first session: the bot has started a level, so there is progress.
        for (int i = 0; i < 200 && !fs::exists(data / "prefs.db"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by its signal instead of ending";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(report);
        const auto figures = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(figures.is_discarded());
        EXPECT_GT(figures["frames"].get<int>(), 60);
        // The last flush holds what the report says the player had.
        eng::PrefStore store(data / "prefs.db");
        EXPECT_EQ(store.GetInt("amountOfCoins"), figures["coins"].get<int>());
    }
}

}  // namespace
