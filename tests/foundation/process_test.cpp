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

/// Runs the game with args (or, with whole, the command line as given).
int RunGame(const std::string& args, bool whole = false) {
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                          (whole ? "" : ORB_BINARY " ") + args + " >/dev/null 2>&1";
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

// Ctrl+Q ends a run with no frame limit as closing the window does: exit 0, the report and the
// saves written on the way out.
TEST_F(ProcessTest, CtrlQEndsTheRunWithItsLastFlushAndReport) {
    std::ofstream(In("quit.txt")) << "200 key ctrl+q\n";
    const std::string args = "--headless --replay " + In("quit.txt") + " --data-dir " + In("data") +
                             " --report " + In("r.json");
    ASSERT_EQ(RunGame("timeout -s KILL 60 " ORB_BINARY " " + args, true), 0);
    std::ifstream report(In("r.json"));
    const auto figures = nlohmann::json::parse(report, nullptr, false);
    ASSERT_FALSE(figures.is_discarded());
    EXPECT_EQ(figures["frames"], 200) << "the run ends with the frame of the key";
    EXPECT_TRUE(fs::exists(In("data/prefs.db")));
}

// --mute opens no sound device for the run: with SDL's disk driver, a run that plays sounds
// writes its sound file, the same run muted writes none.
TEST_F(ProcessTest, MuteOpensNoSoundDevice) {
    for (const bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "muted" : "with sound");
        const std::string sound = In(mute ? "muted.raw" : "sound.raw");
        const std::string command = "env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound +
                                    " " ORB_BINARY " --headless --autoplay --frames 3000" +
                                    (mute ? " --mute" : "") + " --data-dir " +
                                    In(mute ? "data-muted" : "data");
        ASSERT_EQ(RunGame(command, true), 0);
        EXPECT_EQ(fs::exists(sound), !mute);
    }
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
    // Headless, the frame figures time one frame in 16: the CPU clock is a system call.
    EXPECT_EQ(figures["frame"]["sampledEvery"], 16);
    // Start-up: the first frame ended after the process began, and no window showed anything.
    EXPECT_GT(figures["frame"]["startup"]["firstFrameMs"].get<double>(), 0);
    EXPECT_EQ(figures["frame"]["startup"]["presentsMs"], nlohmann::json::array());
    for (const char* key : {"level", "coinsCollected", "upgradesBought", "coinsSpent",
                            "skillVideosWatched", "skillChargesSpent"}) {
        EXPECT_TRUE(figures.contains(key)) << key;
    }
    // The first install gives the first cannon and the first background.
    EXPECT_EQ(figures["cannonsOwned"], 1);
    EXPECT_EQ(figures["backgroundsOwned"], 1);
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
    // The preview opens every view in turn, every 3.5 s from 1 s on. The scene is shot 30, 120
    // and 400 frames after it loads, each view 40, 170 and 600 frames after it becomes current;
    // the shots of a view that went (closed, or replaced by the next) are dropped.
    ASSERT_EQ(
        RunGame("--tour " + In("tour") + " --scene screens --frames 900 --data-dir " + In("data")),
        0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "tour")) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> scenes, views;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(std::stoi(names[i]), static_cast<int>(i) + 1) << names[i];
        const std::string what = names[i].substr(4);
        (what.rfind("view_", 0) == 0 ? views : scenes).push_back(what);
    }
    EXPECT_EQ(scenes, std::vector<std::string>(3, "scene_screens.png"));
    // Several views, each shot in one run of pictures: none comes back after another (the
    // 600-frame shots of the first views fall while later views show).
    ASSERT_GE(views.size(), 5u);
    std::vector<std::string> runs;
    for (const std::string& v : views) {
        if (runs.empty() || runs.back() != v) runs.push_back(v);
    }
    EXPECT_GE(runs.size(), 3u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(std::count(runs.begin(), runs.end(), runs[i]), 1) << runs[i];
    }
}

}  // namespace
