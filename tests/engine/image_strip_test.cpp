// Strips of pictures side by side: sizes, scaling, the gap, and a picture that cannot be read.
#include "engine/render/image_strip.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "support/process_fixture.h"

namespace {

namespace fs = std::filesystem;

class ImageStripTest : public ProcessTest {
  protected:
    // Writes a picture of one opaque red level into the test's directory and returns its path. The
    // level tells the pictures apart once they are joined.
    std::string Picture(const std::string& name, int w, int h, Uint8 red) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, red, 0, 0));
        const std::string path = (dir() / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    static Uint8 RedAt(SDL_Surface* s, int x, int y) {
        // The pitch is in bytes, hence the division by 4 to step in whole pixels. This holds only
        // for 32-bit surfaces, so a loaded file must be converted first.
        Uint32 pixel = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        return r;
    }
};

TEST_F(ImageStripTest, PicturesLieLeftToRightWithTheGapBetween) {
    const std::string a = Picture("a.png", 10, 20, 200), b = Picture("b.png", 6, 10, 100);
    const std::string out = (dir() / "strip.png").string();
    ASSERT_TRUE(eng::JoinImageStrip({a, b}, out, 1.0f, 4));
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader picks the surface format to suit the file; RedAt needs four bytes a pixel.
    SDL_Surface* strip = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The first picture covers columns 0 to 9, the gap 10 to 13, the second 14 to 19. The height
    // is that of the taller picture.
    EXPECT_EQ(strip->w, 10 + 4 + 6);
    EXPECT_EQ(strip->h, 20);
    // The first picture's last pixel. Together with column 14, the second one's first, it pins
    // both edges of the gap.
    EXPECT_EQ(RedAt(strip, 9, 19), 200);
    EXPECT_EQ(RedAt(strip, 12, 5), 24);  // the gap's dark grey
    EXPECT_EQ(RedAt(strip, 14, 9), 100);
    EXPECT_EQ(RedAt(strip, 14, 15), 24);  // below the shorter picture
    SDL_FreeSurface(strip);

    // The scale applies to the pictures and not to the gap: 10 and 6 become 5 and 3, while the gap
    // stays 2, for a width of 10.
    ASSERT_TRUE(eng::JoinImageStrip({a, b}, out, 0.5f, 2));
    SDL_Surface* half = IMG_Load(out.c_str());
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->w, 5 + 2 + 3);
    EXPECT_EQ(half->h, 10);
    SDL_FreeSurface(half);
}

TEST_F(ImageStripTest, AMissingPictureOrNothingToJoinWritesNothing) {
    const std::string a = Picture("a.png", 4, 4, 50);
    const std::string out = (dir() / "strip.png").string();
    // The first picture is readable and only the second is missing, so a failure midway must not
    // leave a partial strip behind. The later calls cover an empty list and a scale of 0.
    EXPECT_FALSE(eng::JoinImageStrip({a, (dir() / "missing.png").string()}, out));
    EXPECT_FALSE(eng::JoinImageStrip({}, out));
    EXPECT_FALSE(eng::JoinImageStrip({a}, out, 0.0f));
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
