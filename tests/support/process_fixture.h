#pragma once
// The base of the suites' fixtures: the process as at start-up before and after each test (one
// reset, eng::ResetProcessState), a temporary folder of the test's own that is the data folder,
// the log read back, and stepping the world by frames and seconds on the virtual clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::ResetProcessState();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("orb-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        resources_ = ORB_TEST_RESOURCES;
        Configure();
        sink_ = eng::Log::AddSink([this](eng::LogLevel level, std::string_view line) {
            logs.emplace_back(line);
            if (level != eng::LogLevel::Info) problems.emplace_back(line);
            if (level == eng::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink_);
        eng::ResetProcessState();
        std::filesystem::remove_all(dir_);
    }

    /// The next start of the game in the same folders: the saves written, every process-wide
    /// state back as at start-up, the log still read.
    void Restart() {
        eng::PlayerPrefs::Flush();
        eng::ResetProcessState();
        Configure();
    }
    /// The next start of the game after it was killed: whatever was not flushed is lost.
    void Kill() {
        eng::ResetProcessState();
        Configure();
    }
    /// The test's resource folder from now on (the built resources unless told).
    void UseResources(const std::filesystem::path& dir) {
        resources_ = dir;
        eng::Paths::SetResourceDir(resources_);
    }

    /// The test's own folder (removed afterwards).
    const std::filesystem::path& dir() const { return dir_; }
    /// Writes a file (relative: into the test's folder) and returns its path.
    std::filesystem::path WriteFile(const std::filesystem::path& name,
                                    const std::string& text) const {
        const auto file = dir_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    /// Runs n frames of dt seconds (1/60 s unless told).
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) eng::World::Get().Frame(dt);
    }
    /// Runs the frames of the given seconds of real time.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    /// Whether a line of the log holds part.
    bool Logged(const std::string& part) const {
        for (const auto& l : logs) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> logs;      // every line logged during the test
    std::vector<std::string> problems;  // the warnings and errors among them
    std::vector<std::string> errors;    // the errors alone

  private:
    void Configure() {
        eng::Paths::SetResourceDir(resources_);
        eng::Paths::SetDataDir(dir_);
        eng::Log::SetEchoToStderr(false);
    }

    int sink_ = 0;
    std::filesystem::path dir_, resources_;
};
