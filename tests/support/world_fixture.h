#pragma once
// A clean world for each test, driven frame by frame on the virtual clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::World::Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("orb-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::Paths::SetResourceDir(dir_);
        eng::Log::SetEchoToStderr(false);
        sink_ = eng::Log::AddSink(
            [this](eng::LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink_);
        eng::World::Reset();
        eng::Time::SetTimeScale(1);
        std::filesystem::remove_all(dir_);
    }
    /// Writes a file into this test's resource folder.
    void WriteResource(const std::string& path, const std::string& text) {
        auto file = dir_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    /// Runs n frames of 1/60 s.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) eng::World::Get().Frame(dt);
    }
    /// Runs frames until the given seconds of real time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    bool Logged(const std::string& part) const {
        for (const auto& l : logs) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> logs;

  private:
    int sink_ = 0;
    std::filesystem::path dir_;
};
