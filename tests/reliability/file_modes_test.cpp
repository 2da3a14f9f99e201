// Everything the game creates in its data folder is its user's alone: files mode 0600, folders
// 0700, whatever umask it was started with.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;

class FileModesTest : public GameProcessTest {};

TEST_F(FileModesTest, EveryFileTheGameCreatesIsTheOwnersAlone) {
    // The folders above the data folder are new too; the outputs asked for land in it.
    const fs::path data = dir_ / "home" / "orb" / "data";
    const std::string d = data.string();
    const mode_t before = ::umask(022);
    const GameRun run =
        Run("--headless --autoplay --frames 1800 --data-dir " + d + " --screenshot " + d +
            "/shot.png --at-frame 60 --report " + d + "/report.json --record " + d +
            "/input.txt --timeline " + d + "/timeline.jsonl");
    ::umask(before);
    ASSERT_EQ(run.code, 0) << run.err;

    // What a run makes (the table guards the walk below against an empty folder); true: a
    // folder.
    const std::map<fs::path, bool> expected = {
        {"home", true},
        {"home/orb", true},
        {"home/orb/data", true},
        {"home/orb/data/prefs.db", false},
        {"home/orb/data/lock", false},
        {"home/orb/data/orbstrike.log", false},
        {"home/orb/data/analytics.jsonl", false},
        {"home/orb/data/shot.png", false},
        {"home/orb/data/report.json", false},
        {"home/orb/data/input.txt", false},
        {"home/orb/data/timeline.jsonl", false},
    };
    for (const auto& [name, folder] : expected) {
        EXPECT_EQ(fs::is_directory(dir_ / name), folder) << name;
        EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    }
    auto expectPrivate = [this](const fs::path& path) {
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0) << path;
        const mode_t want = S_ISDIR(st.st_mode) ? 0700 : 0600;
        EXPECT_EQ(st.st_mode & 07777, want) << fs::relative(path, dir_);
    };
    expectPrivate(dir_ / "home");
    // Every entry, the ones a run may or may not leave (the WAL, its shared memory, the cash
    // programme) included.
    int checked = 1;
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "home")) {
        expectPrivate(entry.path());
        ++checked;
    }
    EXPECT_GE(checked, static_cast<int>(expected.size()));
}

}  // namespace
