// The keys of the saves and the tables live in one settings file: no source, test, script or
// document of the project spells one out (the IV's bytes included), so changing them means
// changing that file alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/crypto/base64.h"
#include "game/core/key_settings.h"

namespace {

namespace fs = std::filesystem;

// Every file of the project but the settings file, outside build folders and hidden ones.
std::vector<fs::path> ProjectFiles(const fs::path& root, const fs::path& settings) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".") || (it.depth() == 0 && name.starts_with("build"))) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && !fs::equivalent(it->path(), settings)) {
            files.push_back(it->path());
        }
    }
    return files;
}

TEST(KeyLiterals, NoKeyOrIvAppearsOutsideTheSettingsFile) {
    const fs::path root = ORB_SOURCE_DIR;
    const fs::path settings = root / "resources" / KeySettings::kResourcePath;
    const KeySettings keys = KeySettings::Read(settings, nullptr);
    ASSERT_TRUE(keys.cipher && keys.tableKey) << settings;
    const std::string needles[] = {keys.cipher->key, keys.cipher->iv,
                                   *eng::Base64Decode(keys.cipher->iv), *keys.tableKey};

    const auto files = ProjectFiles(root, settings);
    EXPECT_GT(files.size(), 100u);  // the walk found the tree
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (const std::string& needle : needles) {
            EXPECT_EQ(text.str().find(needle), std::string::npos)
                << fs::relative(file, root) << " spells out a key of " << settings;
        }
    }
}

}  // namespace
