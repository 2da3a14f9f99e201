#pragma once
// A clean world for each test whose resources are the files it writes itself.
#include <string>

#include "support/process_fixture.h"

class WorldTest : public ProcessTest {
  protected:
    void SetUp() override {
        ProcessTest::SetUp();
        UseResources(dir());
    }
    /// Writes a file into this test's resource folder.
    void WriteResource(const std::string& path, const std::string& text) { WriteFile(path, text); }
};
