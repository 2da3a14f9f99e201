#pragma once
// A clean world for the desktop host: the shipped resources, a fresh data folder, the log read
// back, and a recorder that writes down each message the host posts with the real time of the
// frame it came in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "host/desktop_host.h"

/// Takes the host's messages at the end of every frame, stamped with the real time.
class MessageRecorder : public eng::WorldSystem {
  public:
    struct Entry {
        double at;
        std::string method, text;
    };
    explicit MessageRecorder(NativeHost& host) : host_(host) {}
    void EndFrame() override {
        for (auto& m : host_.TakeMessages())
            entries.push_back({eng::Time::unscaledTime(), m.method, m.text});
    }
    std::vector<Entry> entries;

  private:
    NativeHost& host_;
};

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/orb-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        eng::World::Reset();
        eng::Input::Reset();
        eng::Paths::SetResourceDir(ORB_TEST_RESOURCES);
        eng::Paths::SetDataDir(dir_);
        eng::Log::SetEnabled(true);
        eng::Log::SetEchoToStderr(false);
        sink_ = eng::Log::AddSink([this](eng::LogLevel level, std::string_view line) {
            logs.emplace_back(line);
            if (level != eng::LogLevel::Info) problems.emplace_back(line);
        });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink_);
        eng::World::Reset();
        eng::Input::Reset();
        eng::Time::SetTimeScale(1);
        std::filesystem::remove_all(dir_);
    }

    const std::filesystem::path& dataDir() const { return dir_; }
    /// Writes a file (relative: into the data folder) and returns its path.
    std::filesystem::path WriteFile(const std::filesystem::path& name, const std::string& text) {
        const auto file = dir_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::World::Get().Frame(1.0f / 60.0f);
    }

    std::vector<std::string> logs;
    /// Warning and error lines only.
    std::vector<std::string> problems;

  private:
    std::filesystem::path dir_;
    int sink_ = 0;
};
