#pragma once
// What the storage tests share: a fresh temporary folder and the error lines logged meanwhile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process_fixture.h"

class StorageTest : public ProcessTest {
  protected:
    std::filesystem::path File(const char* name = "prefs.db") const { return dir() / name; }
    /// Files in the folder whose name starts with prefix.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(dir())) {
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
        }
        return found;
    }
};
