// Outlined fonts: each outline width is a font of its own, so drawing an outlined run leaves the
// plain font (and the glyphs it has rendered) as it was.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_cache.h"

namespace {

using eng::FontLibrary;
using eng::FontStyle;
using eng::GlyphCache;

TEST(FontOutline, EachWidthKeepsItsOwnFontAndThePlainOneStaysPlain) {
    GlyphCache::Clear();
    TTF_Font* plain = FontLibrary::Get(FontStyle::Black, 40);
    ASSERT_NE(plain, nullptr);
    auto before = GlyphCache::Get(FontStyle::Black, false, 40, 0, "1234");
    ASSERT_TRUE(before);
    for (int outline : {2, 5, 15}) {
        SCOPED_TRACE(outline);
        TTF_Font* outlined = FontLibrary::Get(FontStyle::Black, 40, outline);
        ASSERT_NE(outlined, nullptr);
        EXPECT_NE(outlined, plain);
        EXPECT_EQ(FontLibrary::Get(FontStyle::Black, 40, outline), outlined);
        EXPECT_EQ(TTF_GetFontOutline(outlined), outline);
        auto ring = GlyphCache::Get(FontStyle::Black, false, 40, outline, "1234");
        ASSERT_TRUE(ring);
        // The outline's picture is the run's, grown by the outline on every side.
        EXPECT_EQ(ring->width(), before->width() + 2 * outline);
        EXPECT_EQ(ring->height(), before->height() + 2 * outline);
        EXPECT_EQ(TTF_GetFontOutline(plain), 0);
    }
    // A plain run drawn after the outlined ones has the size it had before them.
    auto after = GlyphCache::Get(FontStyle::Black, false, 40, 0, "4321");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->width(), before->width());
    EXPECT_EQ(after->height(), before->height());
}

}  // namespace
