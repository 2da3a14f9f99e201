// Fonts found through fontconfig: the family asked for or nothing (never a stand-in), and a
// font for Chinese text that draws it. The build machine has the game's font packages.
#include "engine/ui/font_finder.h"

#include <gtest/gtest.h>

namespace {

TEST(FontFinderTest, FindsTheGamesFontsAndNoStandInForAFamilyItLacks) {
    if (!eng::FontFinder::available()) GTEST_SKIP() << "built without fontconfig";
    // As at start-up: the lists are read on a thread of their own while the window opens, and
    // the first lookup waits for them.
    eng::FontFinder::WarmUp();
    const auto regular = eng::FontFinder::Find("Roboto", "Regular");
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->filename(), "Roboto-Regular.ttf");
    const auto black = eng::FontFinder::Find("roboto", "Black");
    ASSERT_TRUE(black) << "the family's case does not matter";
    EXPECT_EQ(black->filename(), "Roboto-Black.ttf");
    EXPECT_FALSE(eng::FontFinder::Find("No Such Family Orb"));
    const auto chinese = eng::FontFinder::FindCovering("zh-cn", U'\u4E2D');
    ASSERT_TRUE(chinese);
    EXPECT_TRUE(std::filesystem::is_regular_file(*chinese));
    EXPECT_FALSE(eng::FontFinder::FindCovering("zh-cn", U'\U0010FFFD')) << "a private-use point";
}

}  // namespace
