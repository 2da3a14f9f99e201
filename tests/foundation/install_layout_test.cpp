// Where the game finds its resources: beside the binary in a build folder, under share/ in an
// installed prefix, wherever that prefix is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/paths.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallLayoutTest, ResourcesAreFoundBesideTheBinaryOrUnderTheSharedFolder) {
    const fs::path root =
        fs::temp_directory_path() / ("orb-install-layout-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Case {
        const char* name;
        std::vector<const char*> folders;
        const char* expected;  // relative to the case's folder
    } cases[] = {
        {"build", {"bin/resources", "share/orbstrike"}, "bin/resources"},
        {"installed", {"bin", "share/orbstrike"}, "share/orbstrike"},
        {"neither", {"bin"}, "bin/resources"},
        {"other game", {"bin", "share/another"}, "bin/resources"},
    };
    for (const auto& c : cases) {
        const fs::path prefix = root / c.name;
        for (const char* folder : c.folders) fs::create_directories(prefix / folder);
        EXPECT_EQ(eng::Paths::FindInstalledResources(prefix / "bin"), prefix / c.expected)
            << c.name;
    }
    fs::remove_all(root);
}

}  // namespace
