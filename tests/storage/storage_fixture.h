#pragma once
// What the storage tests share: a fresh temporary folder and the error lines logged meanwhile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/orb-storage-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        eng::Log::SetEchoToStderr(false);
        sink_ = eng::Log::AddSink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Error) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink_);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path File(const char* name = "prefs.db") const { return dir_ / name; }
    /// Files in the folder whose name starts with prefix.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) {
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
        }
        return found;
    }

    std::filesystem::path dir_;
    std::vector<std::string> errors_;
    int sink_ = 0;
};
