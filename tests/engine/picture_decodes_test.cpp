// Pictures decoded beside the main thread: each file is decoded once, whoever asks first, a
// prefetched decode is taken over by the load that follows, and a picture loaded while there is
// a renderer draws exactly as one decoded on the spot.
#include "engine/render/picture_decodes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "engine/render/picture_prefetch.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "support/world_fixture.h"

namespace {

std::mutex g_countsMutex;
std::map<std::string, int> g_decodes;  // decodes of each path by CountingDecode

int DecodesOf(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_countsMutex);
    return g_decodes[path];
}

// A 3x2 picture whose width tells which path it came from.
eng::DecodedPicture CountingDecode(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(g_countsMutex);
        ++g_decodes[path];
    }
    eng::DecodedPicture d;
    d.pixels = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(path.size()), 2, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    return d;
}

class PictureDecodesTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::lock_guard<std::mutex> lock(g_countsMutex);
        g_decodes.clear();
    }
    void TearDown() override {
        eng::PictureDecodes::Stop();
        WorldTest::TearDown();
    }
    // Takes the decode and checks it came from path.
    static void ExpectTakenFrom(eng::PictureDecodes::Job& job, const std::string& path) {
        eng::DecodedPicture d = eng::PictureDecodes::Take(job);
        ASSERT_NE(d.pixels, nullptr) << path;
        EXPECT_EQ(d.pixels->w, static_cast<int>(path.size())) << path;
        SDL_FreeSurface(d.pixels);
    }
};

TEST_F(PictureDecodesTest, EachFileIsDecodedOnceAndAPrefetchIsTakenOver) {
    // Queued on the workers, or decoded by the taker: once either way, also with the workers
    // stopped before a queued one was reached.
    std::vector<std::shared_ptr<eng::PictureDecodes::Job>> jobs;
    const std::vector<std::string> paths = {"a", "bb", "ccc", "dddd", "eeeee", "ffffff"};
    for (const auto& p : paths) jobs.push_back(eng::PictureDecodes::Start(p, &CountingDecode));
    eng::PictureDecodes::Stop();
    for (size_t i = 0; i < paths.size(); ++i) ExpectTakenFrom(*jobs[i], paths[i]);
    for (const auto& p : paths) EXPECT_EQ(DecodesOf(p), 1) << p;

    // A prefetched file's load takes the prefetched decode over: no second decode.
    auto prefetched = eng::PictureDecodes::Prefetch("pre", &CountingDecode);
    auto pre = eng::PictureDecodes::Start("pre", &CountingDecode);
    EXPECT_EQ(pre, prefetched);
    ExpectTakenFrom(*pre, "pre");
    // One not taken over is let go; a later load decodes anew.
    auto forgotten = eng::PictureDecodes::Prefetch("late", &CountingDecode);
    eng::PictureDecodes::ForgetUnclaimed();
    auto late = eng::PictureDecodes::Start("late", &CountingDecode);
    EXPECT_NE(late, forgotten);
    ExpectTakenFrom(*late, "late");
    eng::PictureDecodes::Stop();  // every decode under way has ended
    EXPECT_EQ(DecodesOf("pre"), 1);
}

// A picture with a transparent margin, or opaque throughout.
SDL_Surface* TestPicture(bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 3 && x < 10 && y >= 2 && y < 5;
            const Uint32 alpha = opaque ? 0xff : (inside ? 0x80 + x : 0);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                (alpha << 24) | (x * 20u << 16) | (y * 30u << 8) | 0x40u;
        }
    return s;
}

TEST_F(PictureDecodesTest, APictureLoadedWithARendererDrawsAsOneDecodedOnTheSpot) {
    auto renderer = eng::Renderer::CreateOffscreen(54, 96);
    ASSERT_NE(renderer, nullptr);
    for (const bool opaque : {false, true}) {
        SDL_Surface* original = TestPicture(opaque);
        const auto file = dir() / (opaque ? "opaque.png" : "margins.png");
        ASSERT_EQ(IMG_SavePNG(original, file.c_str()), 0);
        auto picture = eng::Texture::LoadFile(file.string());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 12);  // at once, from the file's header
        EXPECT_EQ(picture->height(), 8);
        ASSERT_NE(picture->Prepare(renderer->sdl()), nullptr);
        EXPECT_EQ(picture->opaque(), opaque);
        const eng::PixelArea v = picture->visibleArea();
        const eng::PixelArea want =
            opaque ? eng::PixelArea{0, 0, 12, 8} : eng::PixelArea{3, 2, 7, 3};
        EXPECT_EQ(std::vector<int>({v.x, v.y, v.w, v.h}),
                  std::vector<int>({want.x, want.y, want.w, want.h}));
        SDL_Surface* pixels = picture->surface();
        ASSERT_NE(pixels, nullptr);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(static_cast<const Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x],
                          static_cast<const Uint32*>(original->pixels)[y * original->pitch / 4 + x])
                    << x << "," << y;
        SDL_FreeSurface(original);
    }
}

TEST_F(PictureDecodesTest, TheFirstScreensPicturesAreTheOnesItsActiveObjectsShow) {
    WriteResource("UI/Panel.json", R"({"name": "Panel", "components": [
        {"type": "Image", "sprite": "UI/frame"}],
      "children": [
        {"name": "icon", "components": [{"type": "Image", "sprite": "UI/icon"}]},
        {"name": "hidden", "active": false,
         "components": [{"type": "Image", "sprite": "UI/hidden"}]},
        {"name": "off", "components": [{"type": "Image", "enabled": false, "sprite": "UI/off"}]},
        {"name": "again", "components": [{"type": "Image", "sprite": "UI/frame"}]}]})");
    WriteResource("scenes/First.json", R"({"name": "First", "objects": [
        {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "Skins/back"}]},
        {"template": "UI/Panel"},
        {"template": "UI/Panel", "active": false}]})");
    EXPECT_EQ(eng::PicturePrefetch::PicturesOf({"scenes/First", "UI/Missing"}),
              (std::vector<std::string>{"Skins/back", "UI/frame", "UI/icon"}));

    // Only files there are decoded, under the names the loads will use.
    SDL_Surface* s = TestPicture(true);
    ASSERT_EQ(IMG_SavePNG(s, (dir() / "UI/icon.png").c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(eng::PicturePrefetch::Start({"scenes/First"}, false),
              (std::vector<std::string>{(dir() / "UI/icon.png").string()}));
}

TEST(WindowFramesTest, AWindowShowsNothingBeforeItsFirstFrameThatDrawsSomething) {
    auto window = eng::Renderer::CreateWindowed("frames", 90, 160, "software");
    if (!window) GTEST_SKIP() << "no window here";
    const auto frame = [&](bool draw) {
        window->BeginFrame(eng::Color::FromBytes(10, 20, 30));
        if (draw) window->FillRect({4, 4, 20, 20}, eng::Color::White());
        return window->EndFrame();
    };
    EXPECT_FALSE(frame(false));
    EXPECT_FALSE(frame(false));
    EXPECT_TRUE(frame(true));
    EXPECT_TRUE(frame(false));  // once shown, every frame is
}

}  // namespace
