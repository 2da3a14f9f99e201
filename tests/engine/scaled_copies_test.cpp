// Software drawing keeps copies of pictures at the size and colour they are drawn: the picture
// looks the same as when SDL stretches and tints it each frame, copies are made only for what
// is drawn steadily, and they go when no longer drawn.
#include "engine/render/scaled_copies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

using eng::Color;
using eng::Rect;

/// A picture with every kind of pixel: colour gradients, soft alpha, transparent corners.
std::shared_ptr<eng::Texture> Gradient(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8 a = (x + y) % 5 == 0 ? 0 : static_cast<Uint8>(80 + (x * 170) / w);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                s->format, static_cast<Uint8>(x * 255 / w), static_cast<Uint8>(y * 255 / h),
                static_cast<Uint8>(((x ^ y) * 37) & 0xff), a);
        }
    return std::make_shared<eng::Texture>(s, "gradient");
}

std::vector<Uint32> Frame(eng::Renderer& r, eng::Texture& t, const Rect& src, const Rect& dst,
                          float angle, Color tint) {
    r.BeginFrame(Color::FromBytes(40, 90, 160));
    r.DrawTexture(t, src, dst, angle, tint);
    std::vector<Uint32> pixels(static_cast<size_t>(r.viewWidth() * r.viewHeight()));
    SDL_RenderFlush(r.sdl());
    SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         r.viewWidth() * 4);
    r.EndFrame();
    return pixels;
}

int WorstChannelDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16, 24})
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                             static_cast<int>((b[i] >> shift) & 0xff)));
    return worst;
}

// A frame of the game view's shape, so the view is the whole frame.
constexpr int kViewWidth = 54, kViewHeight = 96;

TEST(ScaledCopiesTest, ACopyDrawsTheSamePictureAsStretchingEveryFrame) {
    struct Case {
        const char* what;
        Rect src, dst;
        float angle;
        Color tint;
    };
    const Case cases[] = {
        {"smaller", {0, 0, 64, 48}, {5.5f, 7.25f, 30.6f, 21.9f}, 0, Color::White()},
        {"larger", {0, 0, 64, 48}, {3, 2, 50, 70}, 0, Color::White()},
        {"a part of it", {16, 8, 32, 32}, {1, 10, 51, 51}, 0, Color::White()},
        {"tinted", {0, 0, 64, 48}, {-4, 4, 64, 48}, 0, Color::FromBytes(255, 120, 0)},
        {"tinted and faded", {0, 0, 64, 48}, {4, 4, 40, 30}, 0, Color::FromBytes(0, 0, 0, 140)},
        {"rotated", {0, 0, 64, 48}, {6, 20, 40, 30}, -10, Color::FromBytes(200, 255, 255)},
    };
    auto renderer = eng::Renderer::CreateOffscreen(kViewWidth, kViewHeight);
    ASSERT_NE(renderer, nullptr);
    auto texture = Gradient(64, 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = renderer->scaledCopies();
        // First frame: SDL stretches and tints; from the second on the copy is drawn.
        auto stretched = Frame(*renderer, *texture, c.src, c.dst, c.angle, c.tint);
        Frame(*renderer, *texture, c.src, c.dst, c.angle, c.tint);
        auto copied = Frame(*renderer, *texture, c.src, c.dst, c.angle, c.tint);
        EXPECT_EQ(renderer->scaledCopies(), before + 1);
        // The tint is rounded once instead of per blend: a level or two apart at most.
        EXPECT_LE(WorstChannelDifference(stretched, copied), 3);
    }
}

TEST(ScaledCopiesTest, APictureCutByTheFramesEdgeKeepsItsProportions) {
    // Stretching only the part left inside the frame would shift what is sampled; the copy is
    // cut as it is drawn, so its pixels are those of the whole picture, moved.
    auto renderer = eng::Renderer::CreateOffscreen(kViewWidth, kViewHeight);
    ASSERT_NE(renderer, nullptr);
    auto texture = Gradient(64, 48);
    const Rect src{0, 0, 64, 48};
    for (int i = 0; i < 3; ++i) Frame(*renderer, *texture, src, {0, 0, 41, 31}, 0, Color::White());
    auto whole = Frame(*renderer, *texture, src, {0, 0, 41, 31}, 0, Color::White());
    for (int i = 0; i < 3; ++i) Frame(*renderer, *texture, src, {-8, 0, 41, 31}, 0, Color::White());
    auto cut = Frame(*renderer, *texture, src, {-8, 0, 41, 31}, 0, Color::White());
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x + 8 < 41; ++x)
            ASSERT_EQ(cut[y * kViewWidth + x], whole[y * kViewWidth + x + 8]) << x << "," << y;
}

TEST(ScaledCopiesTest, TransparentMarginsAreLeftOutWithoutMovingThePicture) {
    // A picture in a wide transparent frame, drawn as it is: the renderer blits only its visible
    // part, and the frame must be what SDL draws from the whole picture at the same place,
    // bars around the view (a viewport off the corner) included.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    const SDL_Rect inner{7, 4, 12, 9};
    SDL_FillRect(s, &inner, 0xc0ff8020);
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    auto picture = std::make_shared<eng::Texture>(s, "framed");
    const SDL_FRect places[] = {{3.6f, 2.2f, 30, 20}, {-5.5f, 7.9f, 30, 20}, {10, -3.25f, 30, 20}};
    for (int frameWidth : {kViewWidth, kViewWidth + 26}) {
        auto renderer = eng::Renderer::CreateOffscreen(frameWidth, kViewHeight);
        ASSERT_NE(renderer, nullptr);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, kViewHeight, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        SDL_Texture* whole = SDL_CreateTextureFromSurface(sdl, reference);
        SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
        const SDL_Rect view{(frameWidth - kViewWidth) / 2, 0, kViewWidth, kViewHeight};
        for (const SDL_FRect& at : places) {
            SCOPED_TRACE(testing::Message() << frameWidth << " wide, at " << at.x << "," << at.y);
            auto drawn = Frame(*renderer, *picture, {0, 0, 30, 20}, {at.x, at.y, at.w, at.h}, 0,
                               Color::White());
            SDL_RenderSetViewport(sdl, &view);
            SDL_SetRenderDrawColor(sdl, 40, 90, 160, 255);
            SDL_RenderFillRect(sdl, nullptr);
            SDL_RenderCopyF(sdl, whole, nullptr, &at);
            std::vector<Uint32> want(static_cast<size_t>(kViewWidth * kViewHeight));
            SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, want.data(),
                                 kViewWidth * 4);
            EXPECT_EQ(WorstChannelDifference(drawn, want), 0);
        }
        SDL_DestroyTexture(whole);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(reference);
}

class ScaledCopiesPolicyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(sdl_, nullptr);
        texture_ = Gradient(64, 64);
        source_ = texture_->Prepare(sdl_);
        ASSERT_NE(source_, nullptr);
    }
    void TearDown() override {
        copies_.reset();
        texture_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(target_);
    }
    SDL_Texture* Get(int width, int height, uint32_t rgb = 0xffffff) {
        eng::ScaledCopies::Request want{source_, texture_->serial(), {0, 0, 64, 64}, width, height,
                                        rgb};
        return copies_->Get(sdl_, want).texture;
    }
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::shared_ptr<eng::Texture> texture_;
    SDL_Texture* source_ = nullptr;
    std::unique_ptr<eng::ScaledCopies> copies_ = std::make_unique<eng::ScaledCopies>();
};

TEST_F(ScaledCopiesPolicyTest, OnlyWhatIsDrawnOnTwoFramesRunningIsCopied) {
    EXPECT_EQ(Get(32, 32), nullptr);
    copies_->EndFrame();
    SDL_Texture* copy = Get(32, 32);
    ASSERT_NE(copy, nullptr);
    copies_->EndFrame();
    EXPECT_EQ(Get(32, 32), copy);
    EXPECT_NE(Get(32, 32, 0xff0000), copy);  // another colour is another copy
    // A picture that grows every frame is stretched as it is drawn, never copied.
    for (int size = 10; size < 20; ++size) {
        EXPECT_EQ(Get(size, size), nullptr);
        copies_->EndFrame();
    }
    EXPECT_EQ(copies_->bytes(), 32u * 32u * 4u);
}

TEST_F(ScaledCopiesPolicyTest, CopiesNoLongerDrawnGoAndTheByteLimitHolds) {
    Get(32, 32);
    copies_->EndFrame();
    ASSERT_NE(Get(32, 32), nullptr);
    for (uint64_t i = 0; i <= 2 * eng::ScaledCopies::kKeepFrames; ++i) copies_->EndFrame();
    EXPECT_EQ(copies_->count(), 0u);
    EXPECT_EQ(copies_->bytes(), 0u);
    // Past the limit a picture is stretched every frame rather than kept.
    const int side = 2048;
    static_assert(size_t{side} * side * 4 > eng::ScaledCopies::kByteLimit);
    Get(side, side);
    copies_->EndFrame();
    EXPECT_EQ(Get(side, side), nullptr);
    EXPECT_EQ(copies_->bytes(), 0u);
}

}  // namespace
