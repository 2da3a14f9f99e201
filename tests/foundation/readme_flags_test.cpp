// The README's table of flags and the binary's --help name the same flags, so neither goes
// out of date when a flag is added.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/core/launch_options.h"

namespace {

// "-x" or "--long-name" (or "--" alone) in a piece of text.
std::set<std::string> FlagsIn(const std::string& text) {
    static const std::regex flag(R"((^|[^\w-])(--?[a-z][a-z-]*|--)(?=$|[^\w-]))");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), flag), end; it != end; ++it)
        found.insert((*it)[2].str());
    return found;
}

// The flags of the usage text: the first column of each option line.
std::set<std::string> UsageFlags() {
    std::set<std::string> flags;
    std::istringstream in(LaunchUsage());
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        const size_t gap = line.find("  ", 2);
        for (const auto& f : FlagsIn(line.substr(2, gap == std::string::npos ? gap : gap - 2)))
            flags.insert(f);
    }
    return flags;
}

// The flags in the backticks of the first column of the README's table under "## Running".
std::set<std::string> ReadmeFlags() {
    std::ifstream in(ORB_SOURCE_DIR "/README.md");
    std::set<std::string> flags;
    bool running = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) running = line == "## Running";
        if (!running || line.rfind("| ", 0) != 0) continue;
        const std::string first = line.substr(2, line.find(" |", 1) - 2);
        static const std::regex code("`([^`]*)`");
        for (std::sregex_iterator it(first.begin(), first.end(), code), end; it != end; ++it) {
            for (const auto& f : FlagsIn((*it)[1].str())) flags.insert(f);
        }
    }
    return flags;
}

TEST(ReadmeFlagsTest, TheReadmeTableListsEveryFlagOfTheHelpAndNoOther) {
    const auto usage = UsageFlags();
    const auto readme = ReadmeFlags();
    ASSERT_GT(usage.size(), 20u) << LaunchUsage();
    EXPECT_TRUE(usage.count("-w") && usage.count("--windowed") && usage.count("--"));
    for (const auto& f : usage) EXPECT_TRUE(readme.count(f)) << f << " is missing from README.md";
    for (const auto& f : readme) EXPECT_TRUE(usage.count(f)) << f << " is not in --help";
}

}  // namespace
