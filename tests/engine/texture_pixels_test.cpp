// A picture's pixels live once: in the software renderer's copy after upload, read back when
// someone needs them, and taken back into the picture when its renderer goes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

constexpr int kW = 9, kH = 5;

Uint32 PixelAt(int x, int y) {
    return (static_cast<Uint32>(60 + x * 20) << 24) | (static_cast<Uint32>(x * 25) << 16) |
           (static_cast<Uint32>(y * 50) << 8) | static_cast<Uint32>((x * y * 7) & 0xff);
}

std::shared_ptr<eng::Texture> Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = PixelAt(x, y);
    return std::make_shared<eng::Texture>(s, "picture");
}

void ExpectSamePixels(SDL_Surface* s) {
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, kW);
    ASSERT_EQ(s->h, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], PixelAt(x, y))
                << x << "," << y;
}

TEST(TexturePixelsTest, AfterUploadTheRenderersCopyIsTheOnlyOneAndReadsBack) {
    auto renderer = eng::Renderer::CreateOffscreen(54, 96);
    ASSERT_NE(renderer, nullptr);
    auto picture = Picture();
    ASSERT_NE(picture->Prepare(renderer->sdl()), nullptr);
    EXPECT_FALSE(picture->holdsPixels());
    ExpectSamePixels(picture->surface());
}

TEST(TexturePixelsTest, ARendererThatGoesHandsThePixelsBack) {
    auto picture = Picture();
    {
        auto first = eng::Renderer::CreateOffscreen(54, 96);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(picture->Prepare(first->sdl()), nullptr);
    }
    EXPECT_TRUE(picture->holdsPixels());
    ExpectSamePixels(picture->surface());
    // And the picture draws on the next renderer.
    auto next = eng::Renderer::CreateOffscreen(54, 96);
    ASSERT_NE(next, nullptr);
    next->BeginFrame(eng::Color::FromBytes(0, 0, 0));
    next->DrawTexture(*picture, {0, 0, kW, kH}, {0, 0, kW, kH}, 0, eng::Color::White());
    SDL_RenderFlush(next->sdl());
    std::vector<Uint32> frame(54 * 96);
    SDL_RenderReadPixels(next->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), 54 * 4);
    // An opaque-enough pixel over black: its colour scaled by its alpha, a level either way.
    const Uint32 p = PixelAt(kW - 1, kH - 1), got = frame[(kH - 1) * 54 + kW - 1];
    const int alpha = static_cast<int>(p >> 24);
    const int want = static_cast<int>((p >> 16) & 0xff) * alpha / 255;
    EXPECT_NEAR(static_cast<int>((got >> 16) & 0xff), want, 2);
}

TEST(TexturePixelsTest, TheRenderersCopiesAreCountedWhileTheyLive) {
    const size_t before = eng::Texture::CopyBytes();
    auto renderer = eng::Renderer::CreateOffscreen(54, 96);
    ASSERT_NE(renderer, nullptr);
    const size_t withRenderer = eng::Texture::CopyBytes();  // the renderer's own pictures
    auto one = Picture(), two = Picture();
    ASSERT_NE(one->Prepare(renderer->sdl()), nullptr);
    ASSERT_NE(two->Prepare(renderer->sdl()), nullptr);
    ASSERT_NE(one->Prepare(renderer->sdl()), nullptr);  // the same copy, counted once
    EXPECT_EQ(eng::Texture::CopyBytes(), withRenderer + 2 * kW * kH * 4);
    EXPECT_GE(eng::Texture::PeakCopyBytes(), eng::Texture::CopyBytes());
    two.reset();
    EXPECT_EQ(eng::Texture::CopyBytes(), withRenderer + kW * kH * 4);
    renderer.reset();  // takes its copies back
    EXPECT_EQ(eng::Texture::CopyBytes(), before);
}

}  // namespace
