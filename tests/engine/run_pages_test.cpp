// Text run pages: a run placed on a page draws the pixels it would draw as a picture of its own,
// rows whose runs are gone are filled again (each run written with a transparent gap all round,
// over whatever was there), and full pages say so.
#include "engine/ui/run_pages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

using eng::RunPages;
using eng::Texture;

/// A run-like picture: white with an alpha that changes from pixel to pixel.
SDL_Surface* RunPicture(int w, int h, int seed = 0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                (static_cast<Uint32>((x * 37 + y * 11 + seed) % 256) << 24) | 0xffffff;
    return s;
}

Uint32 At(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

/// The run's pixels are on the page at its area, with a gap of transparent pixels all round
/// (what smooth scaling samples beside it).
void ExpectFramed(SDL_Surface* page, const eng::PixelArea& at, int seed) {
    SDL_Surface* run = RunPicture(at.w, at.h, seed);
    const int pad = RunPages::kPad;
    for (int y = -pad; y < at.h + pad; ++y)
        for (int x = -pad; x < at.w + pad; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < at.w && y < at.h;
            ASSERT_EQ(At(page, at.x + x, at.y + y), inside ? At(run, x, y) : 0u) << x << "," << y;
        }
    SDL_FreeSurface(run);
}

std::shared_ptr<Texture> Place(RunPages& pages, int w, int h, int seed = 0) {
    SDL_Surface* run = RunPicture(w, h, seed);
    auto placed = pages.Place(run);
    SDL_FreeSurface(run);
    return placed;
}

TEST(RunPages, APlacedRunDrawsLikeAPictureOfItsOwn) {
    auto frame = eng::Renderer::CreateOffscreen(90, 160);
    ASSERT_TRUE(frame);
    RunPages pages;
    auto neighbour = Place(pages, 20, 12, 90);  // shares the row
    auto part = Place(pages, 30, 12, 5);
    ASSERT_TRUE(part && neighbour);
    ASSERT_EQ(part->page(), neighbour->page());
    EXPECT_EQ(part->width(), 30);
    EXPECT_EQ(part->pageArea().x, 20 + 3 * RunPages::kPad);
    auto own = std::make_shared<Texture>(RunPicture(30, 12, 5), "own");
    // Its own copy of its pixels is the run's.
    SDL_Surface* copy = part->surface();
    ASSERT_TRUE(copy);
    SDL_Surface* run = RunPicture(30, 12, 5);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(At(copy, x, y), At(run, x, y)) << x << "," << y;
    SDL_FreeSurface(run);

    const eng::Color tint = eng::Color::FromBytes(250, 120, 40);
    struct Case {
        const char* what;
        eng::Rect src;
    } cases[] = {{"whole", {0, 0, 30, 12}}, {"part", {4, 2, 20, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->BeginFrame(eng::Color::FromBytes(30, 40, 90));
        frame->DrawTexture(*part, c.src, {3, 5, c.src.w, c.src.h}, 0, tint);
        frame->DrawTexture(*own, c.src, {3, 85, c.src.w, c.src.h}, 0, tint);
        SDL_RenderFlush(frame->sdl());
        std::vector<Uint32> view(90 * 160);
        SDL_RenderReadPixels(frame->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, view.data(), 90 * 4);
        frame->EndFrame();
        int drawn = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(view[y * 90 + x], view[(y + 80) * 90 + x]) << x << "," << y;
                drawn += view[y * 90 + x] != view[0];
            }
        EXPECT_GT(drawn, c.src.w * c.src.h / 2);
    }
}

TEST(RunPages, EmptiedRowsAreFilledAgainAndFullPagesSaySo) {
    RunPages pages;
    // Rows of 100 x 20 runs: ten to a row, 23 rows to a page.
    constexpr int kPerRow = RunPages::kWidth / (100 + 2 * RunPages::kPad);
    constexpr int kRows = RunPages::kHeight / (20 + 2 * RunPages::kPad);
    std::vector<std::shared_ptr<Texture>> held;
    for (int i = 0; i < kPerRow * kRows * RunPages::kPages; ++i) {
        held.push_back(Place(pages, 100, 20, i));
        ASSERT_TRUE(held.back()) << i;
    }
    EXPECT_EQ(pages.pages(), static_cast<size_t>(RunPages::kPages));
    EXPECT_FALSE(Place(pages, 100, 20));
    Texture* firstPage = held.front()->page();
    // The first row of the first page empties: a shorter run goes there, framed in transparent
    // pixels over the old runs' ones.
    held.erase(held.begin(), held.begin() + kPerRow);
    auto again = Place(pages, 40, 18, 7);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->page(), firstPage);
    EXPECT_EQ(again->pageArea().x, RunPages::kPad);
    EXPECT_EQ(again->pageArea().y, RunPages::kPad);
    SDL_Surface* page = firstPage->surface();
    ASSERT_TRUE(page);
    ExpectFramed(page, again->pageArea(), 7);
    EXPECT_NE(At(page, 5, 23) >> 24, 0u);  // the next row keeps its runs
    // A run taller than the row does not go there.
    held.erase(held.begin(), held.begin() + kPerRow);
    EXPECT_FALSE(Place(pages, 100, 40));
}

TEST(RunPages, LentRoomFillsFirstAndAGoneRunLeavesItsSlotToANarrowerOne) {
    // An atlas-like page whose lower half is lent: rows of 60 x 20 runs, four to a row, two rows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    auto atlas = std::make_shared<Texture>(s, "atlas");
    const eng::PixelArea room{0, 50, 300, 50};
    RunPages pages;
    pages.Lend(atlas, room);
    std::vector<std::shared_ptr<Texture>> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(Place(pages, 60, 20, i));
        ASSERT_TRUE(held.back()) << i;
        EXPECT_EQ(held.back()->page(), atlas.get());
        EXPECT_GE(held.back()->pageArea().y, room.y);
        EXPECT_TRUE(held.back()->holdsPixels());  // its own copy, for a page read anew
    }
    EXPECT_EQ(pages.pages(), 0u);
    SDL_Surface* run = RunPicture(60, 20);
    EXPECT_FALSE(pages.Place(run, true));  // the room is full
    auto elsewhere = pages.Place(run);
    SDL_FreeSurface(run);
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(elsewhere->page(), atlas.get());
    EXPECT_EQ(pages.pages(), 1u);

    // The second run goes: a narrower one takes its slot, framed in transparent pixels; a wider
    // one does not.
    const eng::PixelArea gone = held[1]->pageArea();
    held[1].reset();
    run = RunPicture(70, 20);
    EXPECT_FALSE(pages.Place(run, true));
    SDL_FreeSurface(run);
    run = RunPicture(55, 18, 3);  // too wide for the room left at the rows' ends
    auto narrower = pages.Place(run, true);
    SDL_FreeSurface(run);
    ASSERT_TRUE(narrower);
    EXPECT_EQ(narrower->pageArea().x, gone.x);
    EXPECT_EQ(narrower->pageArea().y, gone.y);
    SDL_Surface* page = atlas->surface();
    ExpectFramed(page, narrower->pageArea(), 3);
    ExpectFramed(page, held[0]->pageArea(), 0);  // its neighbour
}

}  // namespace
