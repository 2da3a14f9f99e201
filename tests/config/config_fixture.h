#pragma once
// Shared by the config tests: serves tables from a temporary resource folder, scrambled with the
// loader's key (the log is read back through the process fixture).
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
