#pragma once
// Shared by the config tests: captures error log lines and serves tables from a temporary
// resource folder, scrambled with the loader's key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/crypto/xor_scrambler.h"
#include "game/config/config_mgr.h"

/// Collects the error lines written while it lives.
class ErrorLog {
  public:
    ErrorLog() {
        eng::Log::SetEnabled(true);
        eng::Log::SetEchoToStderr(false);
        id_ = eng::Log::AddSink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() {
        eng::Log::RemoveSink(id_);
        eng::Log::SetEchoToStderr(true);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

/// A resource folder of its own; the previous one comes back afterwards.
class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = eng::Paths::ResourceDir();
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("orb_config_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir_ / "Data");
        eng::Paths::SetResourceDir(dir_);
        WriteTable("MessageCfg", "[]");  // tests that need messages write their own
    }
    void TearDown() override {
        eng::Paths::SetResourceDir(previous_);
        std::filesystem::remove_all(dir_);
    }

    /// The bytes of a table file holding this plain text, scrambled with the loader's key.
    static std::string Scrambled(std::string_view plain) {
        return *eng::XorScrambler::ApplyUtf8(plain, ConfigMgr::TableKey());
    }
    /// Writes Data/<table> as it is.
    void WriteRaw(const std::string& table, std::string_view bytes) const {
        std::FILE* f = std::fopen((dir_ / "Data" / table).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    /// Writes Data/<table> scrambled.
    void WriteTable(const std::string& table, std::string_view plain) const {
        WriteRaw(table, Scrambled(plain));
    }

  private:
    std::filesystem::path previous_, dir_;
};
