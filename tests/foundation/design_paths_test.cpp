// The design notes name source files; every src/ path they name must exist, so a move or a
// rename that forgets the notes fails here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Whether a path named in the notes exists under root: a file or folder; a * in its last part
/// ("dir/name.*", "dir/link_*") stands for any run of characters.
bool Exists(const fs::path& root, const std::string& path) {
    if (path.find('*') == std::string::npos) return fs::exists(root / path);
    const fs::path pattern = root / path;
    if (!fs::is_directory(pattern.parent_path())) return false;
    std::string expression;
    for (char c : pattern.filename().string()) {
        if (c == '*') {
            expression += ".*";
        } else {
            if (!std::isalnum(static_cast<unsigned char>(c))) expression += '\\';
            expression += c;
        }
    }
    const std::regex name(expression);
    for (const auto& entry : fs::directory_iterator(pattern.parent_path())) {
        if (std::regex_match(entry.path().filename().string(), name)) return true;
    }
    return false;
}

/// "note.md:line: path" for every src/ path in the notes under root/design that names nothing.
std::vector<std::string> MissingPaths(const fs::path& root) {
    static const std::regex kPath(R"(src/[A-Za-z0-9_./*-]*[A-Za-z0-9_/*])");
    std::vector<std::string> missing;
    for (const auto& entry : fs::directory_iterator(root / "design")) {
        if (entry.path().extension() != ".md") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            for (std::sregex_iterator it(line.begin(), line.end(), kPath), end; it != end; ++it) {
                if (!Exists(root, it->str()))
                    missing.push_back(entry.path().filename().string() + ":" +
                                      std::to_string(number) + ": " + it->str());
            }
        }
    }
    return missing;
}

TEST(DesignPaths, EverySourcePathInTheNotesExists) {
    EXPECT_THAT(MissingPaths(ORB_SOURCE_DIR), ::testing::IsEmpty());
}

TEST(DesignPaths, AStalePathIsFound) {
    const fs::path root = fs::temp_directory_path() / ("orb-design-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "design");
    fs::create_directories(root / "src/game/arena");
    std::ofstream(root / "src/game/arena/ball.h");
    std::ofstream(root / "design/a.md")
        << "The ball (`src/game/arena/ball.h`, src/game/arena/ball.*)\n"
           "lives in src/game/arena/, src/game/arena/b*. Gone: src/game/old/cannon.h,\n"
           "src/game/arena/c*.\n";
    EXPECT_THAT(MissingPaths(root), ::testing::ElementsAre("a.md:2: src/game/old/cannon.h",
                                                           "a.md:3: src/game/arena/c*"));
    fs::remove_all(root);
}

}  // namespace
