// A save that cannot be written or read just now is never treated as damage: the game plays on,
// says so, and leaves the file as it was. One data folder takes one copy of the game.
#include <gtest/gtest.h>

#include "engine/core/data_lock.h"
#include "engine/prefs/pref_store.h"
#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;
using StoreFaultsTest = GameProcessTest;

// A save of a player well into the game: a first start, then coins and a level of later ones.
void WriteSave(const GameProcessTest& test, const fs::path& file) {
    ASSERT_EQ(test.Run("--headless --frames 30 --data-dir " + file.parent_path().string()).code, 0);
    eng::PrefStore store(file);
    store.SetInt("amountOfCoins", 4321);
    store.SetInt("level", 9);
    ASSERT_TRUE(store.Flush());
}

bool AnythingSetAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged") != std::string::npos) return true;
    }
    return false;
}

TEST_F(StoreFaultsTest, AFullDiskOrAForbiddenFileNeverCostsTheSave) {
    const struct {
        const char* fault;
        const char* line;
    } cases[] = {
        {"enospc", "cannot write preference file"},
        {"eacces", "cannot read preference file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const fs::path data = dir_ / c.fault;
        fs::create_directories(data);
        WriteSave(*this, data / "prefs.db");
        const GameRun run =
            Run("--headless --autoplay --frames 900 --data-dir " + data.string(), Fault(c.fault));
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        EXPECT_FALSE(AnythingSetAside(data));
        // Once the disk has room again, the progress is all there and the game goes on with it.
        ASSERT_EQ(Run("--headless --frames 60 --data-dir " + data.string()).code, 0);
        eng::PrefStore store(data / "prefs.db");
        EXPECT_GE(store.GetInt("amountOfCoins"), 4321);
        EXPECT_GE(store.GetInt("level"), 9);
    }
}

TEST_F(StoreFaultsTest, AFlushRetriesUntilTheFileCanBeWritten) {
    const fs::path folder = dir_ / "later";
    eng::PrefStore store(folder / "prefs.db");  // the folder is not there yet
    store.SetInt("amountOfCoins", 12);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("amountOfCoins"), 12);  // plays on with the value in memory
    fs::create_directories(folder);
    store.SetInt("level", 3);
    EXPECT_TRUE(store.Flush());
    eng::PrefStore reopened(folder / "prefs.db");
    EXPECT_EQ(reopened.GetInt("amountOfCoins"), 12);
    EXPECT_EQ(reopened.GetInt("level"), 3);
}

TEST_F(StoreFaultsTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    WriteSave(*this, data / "prefs.db");
    std::string error;
    ASSERT_EQ(eng::DataLock::Acquire(data, error), eng::DataLock::Result::Held) << error;
    const GameRun second = Run("--headless --frames 60 --data-dir " + data.string());
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("another copy of the game is using the data folder"),
              std::string::npos)
        << second.err;
    eng::PrefStore store(data / "prefs.db");
    EXPECT_EQ(store.GetInt("amountOfCoins"), 4321);
}

TEST_F(StoreFaultsTest, WarningsReachTheLogFileWithoutTheDebugSwitch) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.db") << "not a database at all";
    ASSERT_EQ(Run("--headless --frames 30 --data-dir " + data.string()).code, 0);
    std::ifstream log(data / "orbstrike.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("[error] preference file"), std::string::npos) << text.str();
    EXPECT_EQ(fs::status(data / "orbstrike.log").permissions() &
                  (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

}  // namespace
