// Drawing on a GPU renderer (OpenGL, here a software one under the offscreen video driver): a
// picture packed on an atlas page draws the pixels its own file draws, scaled, turned, tinted
// or cut; a text run placed in the room an atlas page lends draws like a picture of its own and
// survives the page being read again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "engine/render/atlas_pages.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/run_pages.h"

namespace {

constexpr int kW = 360, kH = 640;

class GpuDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The OpenGL driver is loaded and unloaded at run time: what it keeps for the process
        // is reported as leaks from a module that is gone, which no suppression can name.
        GTEST_SKIP() << "OpenGL drawing is checked in the build without sanitizers";
#endif
        eng::Paths::SetResourceDir(ORB_TEST_RESOURCES);
        renderer_ = eng::Renderer::CreateWindowed("gpu drawing", kW, kH, "opengl");
        if (!renderer_) GTEST_SKIP() << "no OpenGL renderer here";
        ASSERT_EQ(renderer_->viewWidth(), kW);
    }
    void TearDown() override {
        renderer_.reset();
    }

    /// The view's pixels after `draw`.
    template <typename Draw>
    std::vector<Uint32> Frame(Draw draw) {
        renderer_->BeginFrame(eng::Color::FromBytes(20, 30, 70));
        draw(*renderer_);
        std::vector<Uint32> view(kW * kH);
        renderer_->SaveScreenshot("/dev/null");  // sends what is queued
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, view.data(),
                             kW * 4);
        renderer_->EndFrame();
        return view;
    }

    /// The largest difference of a channel between two frames, and how many pixels were drawn.
    static int Worst(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int* drawn) {
        int worst = 0;
        *drawn = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            *drawn += a[i] != a[0];
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                                 static_cast<int>((b[i] >> shift) & 0xff)));
        }
        return worst;
    }

    std::unique_ptr<eng::Renderer> renderer_;
};

TEST_F(GpuDrawingTest, APackedPictureDrawsLikeItsOwnFile) {
    const auto table = eng::Paths::ReadFile(eng::Paths::ResourceDir() / "Atlas/atlas.json");
    ASSERT_TRUE(table);
    eng::AtlasPages pages(*table);
    struct Case {
        const char* what;
        eng::Rect src;  // in parts of the picture's size
        eng::Rect dst;
        float angle;
        eng::Color tint;
    } cases[] = {
        {"as it is", {0, 0, 1, 1}, {10.4f, 20.7f, 0, 0}, 0, eng::Color::White()},
        {"smaller", {0, 0, 1, 1}, {31.25f, 40.5f, 0.4f, 0.4f}, 0, eng::Color::White()},
        {"larger", {0, 0, 1, 1}, {5.5f, 3.3f, 1.37f, 1.37f}, 0, eng::Color::White()},
        {"turned", {0, 0, 1, 1}, {100.2f, 150.6f, 0.6f, 0.6f}, 37, eng::Color::White()},
        {"tinted, faded", {0, 0, 1, 1}, {12, 18, 0.8f, 0.5f}, 0, eng::Color{1, 0.5f, 0.25f, 0.6f}},
        {"a corner", {0, 0, 0.3f, 0.4f}, {7.7f, 9.1f, 0.5f, 0.6f}, 0, eng::Color::White()},
        {"an edge, stretched", {0.9f, 0, 0.1f, 1}, {60, 10, 0.7f, 1.2f}, 0, eng::Color::White()},
    };
    for (const char* name : {"Balls/balls_2", "Bullets/cannon_1_b", "UI/btn_green", "Arena/coin"}) {
        auto part = pages.Find(name);
        auto own = eng::Texture::LoadFile((eng::Paths::ResourceDir() / name).string() + ".png");
        ASSERT_TRUE(part && own) << name;
        ASSERT_TRUE(part->page());
        const float w = static_cast<float>(own->width()), h = static_cast<float>(own->height());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.what);
            const eng::Rect src{std::round(c.src.x * w), std::round(c.src.y * h),
                                std::round(c.src.w * w), std::round(c.src.h * h)};
            const eng::Rect dst{c.dst.x, c.dst.y, c.dst.w > 0 ? c.dst.w * w : src.w,
                                c.dst.h > 0 ? c.dst.h * h : src.h};
            auto draw = [&](eng::Texture& t) {
                return Frame(
                    [&](eng::Renderer& r) { r.DrawTexture(t, src, dst, c.angle, c.tint); });
            };
            int drawn = 0;
            EXPECT_LE(Worst(draw(*part), draw(*own), &drawn), 2);
            EXPECT_GT(drawn, static_cast<int>(dst.w * dst.h / 4));
        }
        // Its pixels, for whoever asks (a grey version), are its file's; the page stays unread.
        SDL_Surface* mine = part->surface();
        SDL_Surface* file = own->surface();
        ASSERT_TRUE(mine && file);
        ASSERT_EQ(mine->w, file->w);
        for (int y = 0; y < file->h; ++y)
            ASSERT_EQ(0, std::memcmp(static_cast<Uint8*>(mine->pixels) + y * mine->pitch,
                                     static_cast<Uint8*>(file->pixels) + y * file->pitch,
                                     static_cast<size_t>(file->w) * 4))
                << y;
        EXPECT_FALSE(part->page()->holdsPixels());
    }
}

TEST_F(GpuDrawingTest, TextInAnAtlasPagesRoomDrawsLikeItsOwnPictureAfterThePageIsReadAgain) {
    const auto table = eng::Paths::ReadFile(eng::Paths::ResourceDir() / "Atlas/atlas.json");
    ASSERT_TRUE(table);
    eng::AtlasPages atlas(*table);
    auto ball = atlas.Find("Balls/balls_0");  // reads the arena's page
    ASSERT_TRUE(ball);
    const auto rooms = atlas.Rooms();
    ASSERT_FALSE(rooms.empty());
    eng::RunPages pages;
    pages.Lend(rooms[0].page, rooms[0].area);
    pages.Lend(rooms[0].page, rooms[0].area);  // once is enough
    EXPECT_EQ(pages.pages(), 0u);
    // A run-like picture: white with alpha changing from pixel to pixel, a transparent rim.
    auto runPixels = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 1; y + 1 < s->h; ++y)
            for (int x = 1; x + 1 < s->w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    (static_cast<Uint32>((x * 37 + y * 11) % 256) << 24) | 0xffffff;
        return s;
    };
    // Drawn before and after the page's first upload.
    Frame([&](eng::Renderer& r) { r.DrawTexture(*ball, {0, 0, 256, 256}, {0, 0, 64, 64}); });
    SDL_Surface* run = runPixels();
    auto text = pages.Place(run, true);
    SDL_FreeSurface(run);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->page(), ball->page());
    EXPECT_GE(text->pageArea().y, rooms[0].area.y);
    auto own = std::make_shared<eng::Texture>(runPixels(), "own");
    const eng::Color tint = eng::Color::FromBytes(250, 200, 40);
    auto draw = [&](eng::Texture& t) {
        return Frame([&](eng::Renderer& r) {
            r.DrawTexture(*ball, {0, 0, 256, 256}, {0, 0, 64, 64});
            r.DrawTexture(t, {0, 0, 40, 16}, {12.5f, 30.25f, 60, 24}, 0, tint);
        });
    };
    int drawn = 0;
    EXPECT_EQ(Worst(draw(*text), draw(*own), &drawn), 0);
    EXPECT_GT(drawn, 64 * 64 / 2);
    // A new renderer reads the page again from its file: the run is written back onto it.
    renderer_.reset();
    renderer_ = eng::Renderer::CreateWindowed("gpu drawing", kW, kH, "opengl");
    ASSERT_TRUE(renderer_);
    EXPECT_EQ(Worst(draw(*text), draw(*own), &drawn), 0);
}

}  // namespace
