// Kills the game with SIGKILL while the bot plays, at random moments and in the middle of a
// write to the save or its write-ahead log (torn by the fault library), and checks after each
// kill that the save is intact, was not set aside and kept every flush that had finished.
// ORB_CRASH_KILLS sets the number of kills (bench/crash.sh runs hundreds).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;
using CrashTest = GameProcessTest;

struct Progress {
    int level = 0, defeats = 0, entries = 0;
    bool ok = false;
};

// Reads the save as another process would while the game runs (the log lets readers in).
Progress Read(const fs::path& file, std::string* integrity = nullptr) {
    Progress p;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return p;
    }
    sqlite3_busy_timeout(db, 2000);
    auto integer = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        int value = 0;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return value;
    };
    if (integrity) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            *integrity = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    // Both only grow while the bot plays: a later state never has less of either.
    p.level = integer("SELECT value FROM prefs WHERE key = 'level'");
    p.defeats = integer("SELECT value FROM prefs WHERE key = 'numberOfPlayedGames'");
    p.entries = integer("SELECT count(*) FROM prefs");
    p.ok = true;
    sqlite3_close(db);
    return p;
}

pid_t Start(const fs::path& data, const std::string& fault, int seed) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!fault.empty()) {
        setenv("LD_PRELOAD", ORB_FAULT_SHIM, 1);
        setenv("ORB_FAULT", fault.c_str(), 1);
        const char* asan = getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS",
               ((asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0").c_str(), 1);
    }
    if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(127);
    const std::string seedText = std::to_string(seed);
    execl(ORB_BINARY, ORB_BINARY, "--headless", "--autoplay", "--seed", seedText.c_str(),
          "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

TEST_F(CrashTest, NoKillDamagesTheSaveOrLosesAFinishedFlush) {
    const char* env = std::getenv("ORB_CRASH_KILLS");
    const int kills = env ? std::max(1, std::atoi(env)) : 20;
    std::mt19937 random(20261225);
    const fs::path data = dir_ / "data";
    const fs::path file = data / "prefs.db";
    int torn = 0, corrupt = 0, setAside = 0, lost = 0;
    Progress last;
    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Every third run tears a write somewhere in its first few hundred kilobytes.
        const bool tear = run % 3 == 2;
        const std::string fault =
            tear ? "torn:" + std::to_string(std::uniform_int_distribution<int>(0, 400000)(random))
                 : "";
        torn += tear;
        const pid_t pid = Start(data, fault, run + 1);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(150, 900)(random)));
        // What had been committed just before the kill must survive it.
        const Progress before = fs::exists(file) ? Read(file) : Progress{};
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself: " << status;

        std::string integrity;
        const Progress after = Read(file, &integrity);
        for (const auto& entry : fs::directory_iterator(data)) {
            setAside += entry.path().filename().string().find(".damaged") != std::string::npos;
        }
        if (!fs::exists(file)) continue;  // killed before the first save
        corrupt += integrity != "ok";
        EXPECT_EQ(integrity, "ok");
        const bool kept = after.ok && after.level >= before.level &&
                          after.defeats >= before.defeats && after.level >= last.level &&
                          after.defeats >= last.defeats;
        lost += !kept;
        EXPECT_TRUE(kept) << "level " << before.level << " -> " << after.level << ", defeats "
                          << before.defeats << " -> " << after.defeats;
        last = after;
    }
    EXPECT_EQ(setAside, 0);
    // The store was really played on: the first run's store is not the last one's.
    EXPECT_GT(last.entries, 5);
    std::printf(
        "crash test: %d kills (%d with a torn write), %d corrupt stores, %d set aside, "
        "%d with finished progress lost; last store %d entries, level %d, %d defeats\n",
        kills, torn, corrupt, setAside, lost, last.entries, last.level, last.defeats);
}

}  // namespace
