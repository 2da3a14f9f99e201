// The game as a program: its exit codes, and the files a headless run writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& args) {
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                          ORB_BINARY + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orb-process-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string In(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(ProcessTest, BadFlagsExitWithTwo) {
    for (const char* bad :
         {"--frobnicate", "--frames", "--frames zero", "--window 10", "--screenshot x.png"}) {
        EXPECT_EQ(RunGame(bad), 2) << bad;
    }
    EXPECT_EQ(RunGame("--help"), 0);
    EXPECT_EQ(RunGame("--version"), 0);
}

TEST_F(ProcessTest, AHeadlessRunWritesItsReportAndScreenshotAndSaves) {
    const std::string args = "--headless --frames 600 --data-dir " + In("data") + " --report " +
                             In("r.json") + " --screenshot " + In("s.png") + " --at-frame 300";
    ASSERT_EQ(RunGame(args), 0);
    std::ifstream report(In("r.json"));
    auto figures = nlohmann::json::parse(report, nullptr, false);
    ASSERT_FALSE(figures.is_discarded());
    EXPECT_EQ(figures["frames"], 600);
    EXPECT_NEAR(figures["simulatedSeconds"].get<double>(), 10.0, 0.01);
    EXPECT_TRUE(figures.contains("level") && figures.contains("coinsCollected"));
    ASSERT_TRUE(fs::exists(In("s.png")));
    std::ifstream png(In("s.png"), std::ios::binary);
    char head[8] = {};
    png.read(head, 8);
    EXPECT_EQ(std::string(head + 1, 3), "PNG");
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.db"));
    // The run starts with the focus: reported once, as on a phone.
    std::map<std::string, int> events;
    std::ifstream analytics(dir_ / "data" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded()) ++events[event.value("operationCode", "")];
    }
    EXPECT_EQ(events["bs_enter"], 1);
    EXPECT_EQ(events["bs_launch"], 1);
    EXPECT_EQ(fs::status(dir_ / "data" / "prefs.db").permissions() &
                  (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

TEST_F(ProcessTest, AMissingFirstSceneFailsWithOneAndADamagedSaveIsSetAside) {
    EXPECT_EQ(RunGame("--headless --frames 5 --scene nowhere --data-dir " + In("data")), 1);
    fs::create_directories(dir_ / "damaged");
    std::ofstream(dir_ / "damaged" / "prefs.db") << "this is not a database";
    EXPECT_EQ(RunGame("--headless --frames 120 --data-dir " + In("damaged")), 0);
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(dir_ / "damaged")) {
        setAside |= entry.path().filename().string().rfind("prefs.db.damaged", 0) == 0;
    }
    EXPECT_TRUE(setAside);
}

TEST_F(ProcessTest, ATourShotsEachViewInTurnAndForgetsAViewThatWent) {
    // The preview opens every view in turn, every 3.5 s from 1 s on: the first two are shot 40
    // and 170 frames after they open, the scene at 30, 120 and 400 frames; the first view's late
    // shot (600) is dropped when the second view replaces it.
    ASSERT_EQ(
        RunGame("--tour " + In("tour") + " --scene screens --frames 500 --data-dir " + In("data")),
        0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "tour")) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 7u);
    auto what = [&](size_t i) { return names[i].substr(4); };
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(std::stoi(names[i]), int(i) + 1);
    for (size_t i : {0, 2, 5}) EXPECT_EQ(what(i), "scene_screens.png");
    EXPECT_EQ(what(1).rfind("view_", 0), 0u);
    EXPECT_EQ(what(1), what(3));
    EXPECT_EQ(what(4), what(6));
    EXPECT_NE(what(1), what(4));
}

}  // namespace
