// The offscreen frame: the backdrop fills the bars beside the view (and only them), the frame's
// screenshot holds the bars too, and the overlays' nine-sliced pictures and progress ring land
// where they should.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/overlay_picture.h"

namespace {

constexpr Uint32 kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kBlack = 0xff000000;

/// A picture of w x h pixels, every pixel from colourAt(x, y) (ARGB).
template <typename Fn>
std::shared_ptr<eng::Texture> Picture(int w, int h, Fn colourAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = colourAt(x, y);
    return std::make_shared<eng::Texture>(s, "test");
}

/// One pixel of the view, as drawn so far this frame.
Uint32 ViewPixel(eng::Renderer& r, int x, int y) {
    SDL_RenderFlush(r.sdl());
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

struct Shot {
    int w = 0, h = 0;
    Uint32 at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    std::vector<Uint32> px;
};

Shot Load(const std::string& path) {
    Shot shot;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return shot;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    shot.w = s->w;
    shot.h = s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            shot.px.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
    SDL_FreeSurface(s);
    return shot;
}

class OffscreenFrameTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove(path_); }
    std::string path_ = (std::filesystem::temp_directory_path() /
                         ("orb-frame-" + std::to_string(::getpid()) + ".png"))
                            .string();
};

TEST_F(OffscreenFrameTest, BackdropFillsOnlyTheBarsOfAWideFrame) {
    // 160 x 90: a view of 51 x 90 in the middle, bars of 54 and 55 beside it.
    auto frame = eng::Renderer::CreateOffscreen(160, 90);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->viewWidth(), 51);
    const eng::Color clear = eng::Color::FromBytes(0, 0, 255);
    const auto red = Picture(4, 4, [](int, int) { return kRed; });
    const auto green = Picture(4, 4, [](int, int) { return kGreen; });
    // The bars are kept between frames: the same picture again, another one, none.
    struct Case {
        std::shared_ptr<eng::Texture> backdrop;
        Uint32 bar;
    } cases[] = {{nullptr, kBlack}, {red, kRed}, {red, kRed}, {green, kGreen}, {nullptr, kBlack}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        frame->SetBackdrop(c.backdrop);
        frame->BeginFrame(clear);
        ASSERT_TRUE(frame->SaveFrameScreenshot(path_));
        const Shot shot = Load(path_);
        ASSERT_EQ(shot.w, 160);
        ASSERT_EQ(shot.h, 90);
        EXPECT_EQ(shot.at(0, 0), c.bar);
        EXPECT_EQ(shot.at(53, 89), c.bar);
        EXPECT_EQ(shot.at(105, 0), c.bar);
        EXPECT_EQ(shot.at(159, 89), c.bar);
        EXPECT_EQ(shot.at(54, 45), kBlue);  // the view keeps its own clear colour
        EXPECT_EQ(shot.at(104, 45), kBlue);
        ASSERT_TRUE(frame->SaveScreenshot(path_));
        EXPECT_EQ(Load(path_).w, 51);  // a view's screenshot stays the view
        frame->EndFrame();
    }
}

TEST_F(OffscreenFrameTest, NineSlicedPictureKeepsItsCornersAndRingFillsClockwise) {
    auto frame = eng::Renderer::CreateOffscreen(90, 160);
    ASSERT_NE(frame, nullptr);
    frame->BeginFrame(eng::Color::FromBytes(0, 0, 0));
    // 3 x 3: red corners, green edges, a blue middle; one-pixel borders shown 5 pixels wide.
    eng::Sprite sprite;
    sprite.texture = Picture(3, 3, [](int x, int y) {
        const int edges = (x != 1) + (y != 1);
        return edges == 2 ? kRed : edges == 1 ? kGreen : kBlue;
    });
    sprite.rect = {0, 0, 3, 3};
    for (float& b : sprite.border) b = 1;
    eng::DrawOverlaySprite(*frame, sprite, {10, 10, 60, 60}, 5);
    EXPECT_EQ(ViewPixel(*frame, 12, 12), kRed);
    EXPECT_EQ(ViewPixel(*frame, 67, 67), kRed);
    EXPECT_EQ(ViewPixel(*frame, 40, 12), kGreen);
    EXPECT_EQ(ViewPixel(*frame, 12, 40), kGreen);
    EXPECT_EQ(ViewPixel(*frame, 17, 17), kBlue);
    EXPECT_EQ(ViewPixel(*frame, 40, 40), kBlue);

    // Four segments, half filled: the two right of twelve o'clock lit, the two left not.
    eng::RingStyle style;
    style.segments = 4;
    style.thickness = 8;
    style.filled = eng::Color::FromBytes(255, 0, 0);
    style.empty = eng::Color::FromBytes(0, 255, 0);
    eng::DrawOverlayRing(*frame, {45, 120}, 30, 0.5f, style);
    const int d = 21;                                       // 30 x sin 45°
    EXPECT_EQ(ViewPixel(*frame, 45 + d, 120 - d), kRed);    // half past one
    EXPECT_EQ(ViewPixel(*frame, 45 + d, 120 + d), kRed);    // half past four
    EXPECT_EQ(ViewPixel(*frame, 45 - d, 120 + d), kGreen);  // half past seven
    EXPECT_EQ(ViewPixel(*frame, 45 - d, 120 - d), kGreen);  // half past ten
    EXPECT_EQ(ViewPixel(*frame, 45, 120), kBlack);          // the middle stays clear
    frame->EndFrame();
}

}  // namespace
