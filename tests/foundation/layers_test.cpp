// The layers of the source tree, as the includes see them. The engine includes only itself; the
// host seam (src/host/seam) only itself; the game and the desktop host each the engine,
// the seam and themselves, never each other; the composition root (src/ itself: main.cpp and
// the host installation) anything; the balance report (src/balance) only itself, since it
// plays the game as a separate program; the build tools the engine, the game and their own folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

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

/// Every quoted include under src/ and tools/ of root that crosses a layer the wrong way or
/// names no file, as "file:line: ..." lines.
std::vector<std::string> LayerCrossings(const fs::path& root) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> crossings;
    for (const char* top : {"src", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const Layer from = LayerOf(file);
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, kInclude)) continue;
                const std::string target = m[1];
                // As the compiler looks: beside the file first, then from src/.
                fs::path found = entry.path().parent_path() / target;
                if (!fs::exists(found)) found = root / "src" / target;
                const std::string where = file + ":" + std::to_string(number) + ": ";
                if (!fs::exists(found)) {
                    crossings.push_back(where + "\"" + target + "\" names no file in the tree");
                    continue;
                }
                const Layer to =
                    LayerOf(fs::relative(fs::weakly_canonical(found), root).generic_string());
                if (!MayInclude(from, to)) {
                    crossings.push_back(where + "the " + std::string(Name(from)) + " includes \"" +
                                        target + "\" of the " + Name(to));
                }
            }
        }
    }
    return crossings;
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
              "tools/artgen/canvas.h"})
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        Write(c.file, std::string("// first line\n#include <vector>\n  #  include \"") + c.include +
                          "\"\n");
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

TEST(Layers, TheSourceTreeKeepsItsLayers) {
    ASSERT_TRUE(fs::exists(fs::path(ORB_SOURCE_DIR) / "src/engine"));
    EXPECT_THAT(LayerCrossings(ORB_SOURCE_DIR), ::testing::IsEmpty());
}

}  // namespace
