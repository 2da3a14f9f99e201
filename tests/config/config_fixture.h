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
#include "support/process_fixture.h"

/// Collects the error lines written while it lives.
class ErrorLog {
  public:
    ErrorLog() {
        id_ = eng::Log::AddSink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { eng::Log::RemoveSink(id_); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

/// Tables served from the test's own folder.
class ConfigTest : public ProcessTest {
  protected:
    void SetUp() override {
        ProcessTest::SetUp();
        std::filesystem::create_directories(dir() / "Data");
        std::filesystem::create_symlink(
            std::filesystem::path(ORB_TEST_RESOURCES) / "Data/keys.json", dir() / "Data/keys.json");
        UseResources(dir());
        WriteTable("MessageCfg", "[]");  // tests that need messages write their own
    }

    /// The bytes of a table file holding this plain text, scrambled with the loader's key.
    static std::string Scrambled(std::string_view plain) {
        return *eng::XorScrambler::ApplyUtf8(plain, ConfigMgr::TableKey());
    }
    /// Writes Data/<table> as it is.
    void WriteRaw(const std::string& table, std::string_view bytes) const {
        std::FILE* f = std::fopen((dir() / "Data" / table).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    /// Writes Data/<table> scrambled.
    void WriteTable(const std::string& table, std::string_view plain) const {
        WriteRaw(table, Scrambled(plain));
    }
};
