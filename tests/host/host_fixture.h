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
#include "host/desktop/desktop_host.h"
#include "support/process_fixture.h"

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

class HostTest : public ProcessTest {
  protected:
    const std::filesystem::path& dataDir() const { return dir(); }
};
