// The layers of the source tree, as the includes see them. The engine includes only itself; the
// host seam (src/host/seam) only itself; the game and the hosts each the engine, the seam and
// themselves, never each other; the composition root (src/ itself: main.cpp and the host
// installation) anything; the balance report (src/balance) only itself, since it plays the game
// as a separate program; the build tools the engine, the game and their own folder. Within the
// game, the folders stand in one order (kGameFolders) and a folder includes only itself and the
// folders before it, so no two folders need each other. The build enforces the layers too (each
// layer compiles against an include root that holds only what it may see); this test also
// names the offending line, and catches relative includes ("../") that the roots cannot. A
// layer's inner parts sit in detail/ folders (src/engine/physics/detail): only their own layer
// includes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The game's folders from the bottom up: each may include itself and those before it.
const std::vector<std::string> kGameFolders = {"core", "config",  "storage", "audio",   "bridge",
                                               "ui",   "session", "arena",   "screens", "devtools"};

/// The game folder of a path under src/game/ ("arena"), or "" for any other path.
std::string GameFolderOf(const std::string& path) {
    if (path.rfind("src/game/", 0) != 0) return "";
    const size_t end = path.find('/', 9);
    return end == std::string::npos ? "" : path.substr(9, end - 9);
}

int GameFolderRank(const std::string& folder) {
    for (size_t i = 0; i < kGameFolders.size(); ++i)
        if (kGameFolders[i] == folder) return static_cast<int>(i);
    return -1;
}

bool IsSourceFile(const fs::path& path) {
    static const std::set<std::string> kExtensions = {".h",   ".hh",  ".hpp", ".c",   ".cc",
                                                      ".cpp", ".cxx", ".inl", ".ipp", ".tpp"};
    return kExtensions.count(path.extension().string()) > 0;
}

/// One include of a source file of the tree: where it stands and the file it names.
struct Include {
    std::string file;  // from the top of the tree
    int line = 0;
    std::string target;  // as written
    bool angled = false;
    std::optional<std::string> found;  // the file it names, from the top of the tree
};

/// Every include under src/ and tools/ of root, quoted or angled, resolved as the compiler
/// looks: a quoted one beside the file first, then from src/; an angled one from src/ only (an
/// angled include that names no file of the tree is a system header).
std::vector<Include> Includes(const fs::path& root) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<Include> includes;
    for (const char* top : {"src", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsSourceFile(entry.path())) continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                std::smatch m;
                if (!std::regex_search(text, m, kInclude)) continue;
                Include inc;
                inc.file = fs::relative(entry.path(), root).generic_string();
                inc.line = number;
                inc.target = m[2];
                inc.angled = m[1] == "<";
                std::vector<fs::path> candidates;
                if (!inc.angled) candidates.push_back(entry.path().parent_path() / inc.target);
                candidates.push_back(root / "src" / inc.target);
                for (const fs::path& candidate : candidates) {
                    if (fs::exists(candidate)) {
                        inc.found =
                            fs::relative(fs::weakly_canonical(candidate), root).generic_string();
                        break;
                    }
                }
                includes.push_back(std::move(inc));
            }
        }
    }
    return includes;
}

// The groups a source path can fall into. LayerOf sorts a path into one of them, MayInclude
// decides on a pair, and Name puts them into the report. Outside catches the remaining paths; it
// has no row in the table of allowed includes and stands in no other row, so an include from or to
// it is a crossing.
enum class Layer { Engine, HostSeam, Game, Host, Balance, Root, Tool, Outside };

const char* Name(Layer layer) {
    switch (layer) {
        case Layer::Engine:
            return "engine";
        case Layer::HostSeam:
            return "host seam";
        case Layer::Game:
            return "game";
        case Layer::Host:
            return "desktop host";
        case Layer::Balance:
            return "the balance report";
        case Layer::Root:
            return "composition root";
        case Layer::Tool:
            return "tool";
        case Layer::Outside:
            return "outside the layers";
    }
    // The switch has no default, so a value that matches no case arrives here; without this return
    // the function would run off its end, which is undefined.
    return "?";
}

/// The layer of a file, by its path from the top of the tree ("src/game/arena/ball.h").
Layer LayerOf(const std::string& path) {
    auto under = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
    if (under("src/engine/")) return Layer::Engine;
    if (under("src/host/seam/")) return Layer::HostSeam;
    if (under("src/host/")) return Layer::Host;
    if (under("src/game/")) return Layer::Game;
    if (under("src/balance/")) return Layer::Balance;
    if (under("src/") && path.find('/', 4) == std::string::npos) return Layer::Root;
    if (under("tools/")) return Layer::Tool;
    return Layer::Outside;
}

bool MayInclude(Layer from, Layer to) {
    // Each row lists its own layer too, as nothing is allowed by default. A new layer therefore
    // needs a row here, or even its includes of itself are refused.
    static const std::map<Layer, std::set<Layer>> allowed = {
        {Layer::Engine, {Layer::Engine}},
        {Layer::HostSeam, {Layer::HostSeam}},
        {Layer::Game, {Layer::Engine, Layer::HostSeam, Layer::Game}},
        {Layer::Host, {Layer::Engine, Layer::HostSeam, Layer::Host}},
        {Layer::Balance, {Layer::Balance}},
        {Layer::Root,
         {Layer::Engine, Layer::HostSeam, Layer::Game, Layer::Host, Layer::Balance, Layer::Root}},
        {Layer::Tool, {Layer::Engine, Layer::Game, Layer::Tool}},
    };
    auto it = allowed.find(from);
    return it != allowed.end() && it->second.count(to) > 0;
}

/// Every include under src/ and tools/ of root that crosses a layer the wrong way, reaches a
/// game folder above its own, or (quoted) names no file, as "file:line: ..." lines.
std::vector<std::string> LayerCrossings(const fs::path& root) {
    std::vector<std::string> crossings;
    for (const Include& inc : Includes(root)) {
        const std::string where = inc.file + ":" + std::to_string(inc.line) + ": ";
        const std::string written = inc.angled ? "<" + inc.target + ">" : "\"" + inc.target + "\"";
        if (!inc.found) {
            if (!inc.angled) crossings.push_back(where + written + " names no file in the tree");
            continue;
        }
        const Layer from = LayerOf(inc.file);
        const Layer to = LayerOf(*inc.found);
        if (!MayInclude(from, to)) {
            crossings.push_back(where + "the " + std::string(Name(from)) + " includes " + written +
                                " of the " + Name(to));
            continue;
        }
        if (to != from && inc.found->find("/detail/") != std::string::npos) {
            crossings.push_back(where + "the " + std::string(Name(from)) + " includes " + written +
                                ", an inner part of the " + Name(to));
            continue;
        }
        const std::string fromFolder = GameFolderOf(inc.file);
        const std::string toFolder = GameFolderOf(*inc.found);
        if (fromFolder.empty() || toFolder.empty() || fromFolder == toFolder) continue;
        const int fromRank = GameFolderRank(fromFolder);
        const int toRank = GameFolderRank(toFolder);
        if (fromRank < 0 || toRank < 0) {
            crossings.push_back(where + "the game folder \"" +
                                (fromRank < 0 ? fromFolder : toFolder) +
                                "\" has no place in the folders' order");
        } else if (toRank > fromRank) {
            crossings.push_back(where + "the game's " + fromFolder + " includes " + written +
                                " of " + toFolder + ", which stands above it");
        }
    }
    return crossings;
}

/// The cycles among the game's folders (each as "a -> b -> a"), however the folders are ordered.
std::vector<std::string> GameFolderCycles(const fs::path& root) {
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& inc : Includes(root)) {
        if (!inc.found) continue;
        const std::string from = GameFolderOf(inc.file);
        const std::string to = GameFolderOf(*inc.found);
        if (!from.empty() && !to.empty() && from != to) edges[from].insert(to);
    }
    std::vector<std::string> cycles;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : edges[folder]) {
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                cycles.push_back(cycle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : edges)
        if (state[folder] == 0) visit(folder);
    return cycles;
}

class LayersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("orb-layers-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        for (const char* file :
             {"src/engine/core/log.h", "src/host/seam/native_host.h", "src/host/seam/host_value.h",
              "src/host/desktop/desktop_host.h", "src/game/arena/ball.h", "src/host_installation.h",
              "tools/artgen/canvas.h", "src/game/core/log_text.h", "src/game/devtools/bot.h",
              "src/engine/physics/detail/records.h"})
            Write(file, "#pragma once\n");
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    fs::path root_;
};

TEST_F(LayersTest, EachLayerMayIncludeOnlyTheLayersBelowIt) {
    struct Case {
        const char* file;
        const char* include;
        bool crosses;
    };
    const Case cases[] = {
        {"src/engine/a.cpp", "engine/core/log.h", false},
        {"src/engine/a.cpp", "game/arena/ball.h", true},
        {"src/engine/a.cpp", "host/seam/native_host.h", true},
        {"src/host/seam/native_host.cpp", "host/seam/host_value.h", false},
        {"src/host/seam/native_host.cpp", "engine/core/log.h", true},
        {"src/game/a.cpp", "host/seam/native_host.h", false},
        {"src/game/a.cpp", "host/seam/host_value.h", false},
        {"src/game/a.cpp", "host/desktop/desktop_host.h", true},
        {"src/game/a.cpp", "host_installation.h", true},
        {"src/host/a.cpp", "game/arena/ball.h", true},
        {"src/host/a.cpp", "host/desktop/desktop_host.h", false},
        {"src/a.cpp", "game/arena/ball.h", false},
        {"src/a.cpp", "host/desktop/desktop_host.h", false},
        {"tools/artgen/a.cpp", "canvas.h", false},
        {"tools/artgen/a.cpp", "host/desktop/desktop_host.h", true},
        {"src/game/arena/a.cpp", "ball.h", false},
        {"src/game/a.cpp", "../host/desktop/desktop_host.h", true},
        {"src/game/a.cpp", "game/arena/missing.h", true},
        {"src/game/a.cpp", "<host/desktop/desktop_host.h>", true},
        {"src/engine/a.inl", "<game/arena/ball.h>", true},
        {"src/engine/a.hpp", "game/arena/ball.h", true},
        {"src/game/a.cpp", "<vector>", false},
        {"src/game/a.cpp", "<SDL.h>", false},
        {"src/game/arena/a.cpp", "game/core/log_text.h", false},
        {"src/game/core/a.cpp", "game/arena/ball.h", true},
        {"src/game/core/a.cpp", "<game/arena/ball.h>", true},
        {"src/game/session/a.cpp", "game/devtools/bot.h", true},
        {"src/game/devtools/a.cpp", "game/arena/ball.h", false},
        {"src/game/arena/a.cpp", "../devtools/bot.h", true},
        {"src/game/extra/a.cpp", "game/arena/ball.h", true},
        {"src/engine/physics/a.cpp", "engine/physics/detail/records.h", false},
        {"src/engine/render/a.cpp", "engine/physics/detail/records.h", false},
        {"src/game/arena/a.cpp", "engine/physics/detail/records.h", true},
        {"src/host/desktop/a.cpp", "<engine/physics/detail/records.h>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        const std::string include = c.include[0] == '<'
                                        ? std::string(c.include)
                                        : std::string("\"").append(c.include).append("\"");
        Write(c.file, "// first line\n#include <vector>\n  #  include " + include + "\n");
        const auto crossings = LayerCrossings(root_);
        if (c.crosses) {
            ASSERT_EQ(crossings.size(), 1u);
            EXPECT_THAT(crossings[0], ::testing::StartsWith(std::string(c.file) + ":3: "));
        } else {
            EXPECT_THAT(crossings, ::testing::IsEmpty());
        }
        fs::remove(root_ / c.file);
    }
}

TEST_F(LayersTest, TheCrossingNamesBothLayers) {
    Write("src/game/a.cpp", "#include \"host/desktop/desktop_host.h\"\n");
    EXPECT_THAT(LayerCrossings(root_),
                ::testing::ElementsAre("src/game/a.cpp:1: the game includes "
                                       "\"host/desktop/desktop_host.h\" of the desktop host"));
}

TEST_F(LayersTest, ACycleAmongTheGameFoldersIsNamed) {
    Write("src/game/arena/a.cpp", "#include \"game/session/b.h\"\n");
    Write("src/game/session/b.h", "#include <game/screens/c.h>\n");
    Write("src/game/screens/c.h", "#include \"game/arena/ball.h\"\n");
    EXPECT_THAT(GameFolderCycles(root_),
                ::testing::ElementsAre(::testing::AnyOf("arena -> session -> screens -> arena",
                                                        "session -> screens -> arena -> session",
                                                        "screens -> arena -> session -> screens")));
    fs::remove(root_ / "src/game/screens/c.h");
    EXPECT_THAT(GameFolderCycles(root_), ::testing::IsEmpty());
}

TEST(Layers, TheSourceTreeKeepsItsLayersAndItsFoldersHaveNoCycle) {
    ASSERT_TRUE(fs::exists(fs::path(ORB_SOURCE_DIR) / "src/engine"));
    EXPECT_THAT(LayerCrossings(ORB_SOURCE_DIR), ::testing::IsEmpty());
    EXPECT_THAT(GameFolderCycles(ORB_SOURCE_DIR), ::testing::IsEmpty());
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(fs::path(ORB_SOURCE_DIR) / "src/game"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    EXPECT_EQ(folders, std::set<std::string>(kGameFolders.begin(), kGameFolders.end()));
}

}  // namespace
