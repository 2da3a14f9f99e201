// Pages open in the browser only for web addresses, through xdg-open started without a shell,
// and every xdg-open is reaped.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "support/process_fixture.h"

namespace {

namespace fs = std::filesystem;

// Children of this process that have ended and were not waited for.
int Zombies() {
    int count = 0;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state, parent;
        if (!(stat >> pid >> name >> state >> parent)) continue;
        if (parent == self && state == "Z") ++count;
    }
    return count;
}

class LinksTest : public ProcessTest {};

// The process starts with no page opener of the host's: xdg-open it is.
TEST_F(LinksTest, OnlyWebAddressesOpenAsOneArgumentAndNoZombieStays) {
    const fs::path seen = dir() / "seen.txt";
    // A stand-in browser that writes down each argument it gets on a line of its own.
    {
        std::ofstream script(dir() / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " << seen.string()
               << "; done\n";
    }
    fs::permissions(dir() / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir().string() + ":" + oldPath).c_str(), 1);

    const std::string tricky =
        "https://example.org/a b;$(touch " + (dir() / "pwned").string() + ")";
    EXPECT_TRUE(eng::Application::OpenURL(tricky));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(eng::Application::OpenURL("http://example.org/"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                                "https://example.org/\nnext", "-https://x", "http://"}) {
        EXPECT_FALSE(eng::Application::OpenURL(refused)) << refused;
    }
    // The browsers end at once; their reaping follows.
    for (int i = 0; i < 100 && Zombies() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Zombies(), 0);
    setenv("PATH", oldPath.c_str(), 1);

    // The stand-ins run side by side: their lines come in any order.
    std::ifstream in(seen);
    std::multiset<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.insert(line);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.count(tricky), 1u) << "the address reached xdg-open as one argument";
    EXPECT_EQ(lines.count("http://example.org/"), 5u);
    EXPECT_FALSE(fs::exists(dir() / "pwned"));
}

}  // namespace
