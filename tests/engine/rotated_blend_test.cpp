// Software drawing writes some pictures into the frame itself instead of asking SDL: a turned
// picture with an opacity or a colour (a dialog's spinning glow) and a one-colour picture drawn
// as a blended fill (a dialog's dimming). Either way the pixels must be exactly those SDL's own
// software renderer draws, in both frame formats it draws into.
#include "engine/render/rotated_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/blend_fill.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

using eng::BlendFill;
using eng::FramePixels;
using eng::PixelArea;
using eng::RotatedBlend;

/// Colour gradients, soft alpha, clear pixels and a clear border, as a glow has.
SDL_Surface* Picture(int w, int h) {
    // Rows are stepped by the surface's pitch, which is in bytes, so it is divided by 4 to index
    // 32-bit pixels. The caller owns the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The two outermost rows and columns on every side are fully clear, so a turned
            // picture has no hard outline.
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            // Besides the border, pixels where x + 2y is a multiple of 7 are clear. The rest grow
            // more solid to the right: with w = 40, x = 2 gives 30 + 11 = 41 and x = 37 gives 30 +
            // 208 = 238. As x stays below w, the sum stays below 255 and fits a byte.
            const Uint8 a =
                edge || (x + 2 * y) % 7 == 0 ? 0 : static_cast<Uint8>(30 + (x * 225) / w);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                s->format, static_cast<Uint8>(x * 255 / w), static_cast<Uint8>(y * 255 / h),
                static_cast<Uint8>(((x ^ y) * 37) & 0xff), a);
        }
    return s;
}

/// A frame of the given format with something under the picture (alpha varying too).
SDL_Surface* Background(int w, int h, Uint32 format) {
    // The pixels depend only on position, so frames made with the same size and format start out
    // identical; the comparisons rely on that. The top byte runs from 120 to 255, which is alpha
    // in ARGB8888 and unused in RGB888.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                (static_cast<Uint32>(120 + (x * y) % 136) << 24) | ((x * 5 & 0xff) << 16) |
                ((y * 3 & 0xff) << 8) | ((x + y) & 0xff);
    return s;
}

// Describes the surface's own pixels without copying them, so drawing through the result changes
// the surface, which must outlive it. The last value says whether the top byte holds alpha.
FramePixels PixelsOf(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->pitch, s->w, s->h,
            s->format->format == SDL_PIXELFORMAT_ARGB8888};
}

/// Pixels that differ, comparing only what the format holds.
int Differences(SDL_Surface* a, SDL_Surface* b) {
    // RGB888 has no alpha and its top byte means nothing, so differences there are masked out.
    const Uint32 mask = a->format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xffffffffu : 0x00ffffffu;
    int count = 0;
    // Both surfaces need the same size and format: a's bounds and mask are used for b too. A pixel
    // counts once, however many of its channels differ.
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            count += ((static_cast<Uint32*>(a->pixels)[y * a->pitch / 4 + x] ^
                       static_cast<Uint32*>(b->pixels)[y * b->pitch / 4 + x]) &
                      mask) != 0;
    return count;
}

// One row of the turned-picture test. The same numbers go to SDL as they are and to RotatedBlend
// after a shift into frame coordinates.
struct Placement {
    const char* what;
    int w, h;           // the picture
    SDL_FRect dst;      // where, in the view (its own size: w x h)
    SDL_FPoint center;  // from the picture's top left
    // Each row changes the colour or the opacity, since an unmodulated picture is one that Draw
    // turns down and the test insists that it draws.
    SDL_Color tint;
    bool smooth;
    SDL_Rect view;  // the renderer's viewport in the frame
    bool clipped;
    // Read only when clipped is set. It is measured from the view's corner, as SDL measures clip
    // rectangles.
    SDL_Rect clip;  // within the view
};

// clang-format off
const Placement kPlacements[] = {
    {"faded glow", 40, 40, {10.6f, 12.3f, 40, 40}, {20, 20}, {255, 255, 255, 230}, true,
     {0, 0, 64, 72}, false, {}},
    {"odd sizes, off-centre, tinted", 37, 23, {5, 30, 37, 23}, {3.25f, 17.5f},
     {200, 90, 255, 255}, true, {0, 0, 64, 72}, false, {}},
    {"nearest, faded and tinted", 29, 31, {14.9f, 8, 29, 31}, {14.5f, 15.5f},
     {255, 180, 40, 120}, false, {0, 0, 64, 72}, false, {}},
    {"half outside the frame", 40, 40, {-17.2f, 44.8f, 40, 40}, {20, 20}, {255, 255, 255, 90},
     true, {0, 0, 64, 72}, false, {}},
    {"beside bars, clipped", 40, 40, {3, 6, 40, 40}, {20, 20}, {255, 255, 255, 242}, true,
     {11, 4, 40, 60}, true, {5, 9, 22, 30}},
    {"barely visible", 40, 40, {12, 12, 40, 40}, {20, 20}, {255, 255, 255, 1}, true,
     {0, 0, 64, 72}, false, {}},
};
// clang-format on

const double kAngles[] = {0.5,  -0.5, 1,      -23.5,  44.99, 45,    89.999, 90.0004, 135.5,
                          -179, 200,  -359.5, 359.75, 721.3, -1e-3, 17.25,  270.5,   -90.25};

// For each format and placement, SDL draws into one frame while Draw and DrawPortable draw into
// two twins of it, and the three are compared after every angle.
TEST(RotatedBlendTest, TurnedPicturesComeOutAsSdlsSoftwareRendererDrawsThem) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Placement& s : kPlacements) {
            SDL_Surface* picture = Picture(s.w, s.h);
            SDL_Surface* want = Background(64, 72, format);
            SDL_Surface* ours = Background(64, 72, format);
            SDL_Surface* portable = Background(64, 72, format);
            // This renderer draws straight into want, so the reference can be compared as a plain
            // surface without reading pixels back.
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want);
            ASSERT_NE(sdl, nullptr);
            SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STREAMING, s.w, s.h);
            SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, s.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_SetTextureColorMod(texture, s.tint.r, s.tint.g, s.tint.b);
            SDL_SetTextureAlphaMod(texture, s.tint.a);
            SDL_RenderSetViewport(sdl, &s.view);
            SDL_RenderSetClipRect(sdl, s.clipped ? &s.clip : nullptr);
            // RotatedBlend takes its clip in frame coordinates, so the view's origin is added. For
            // the clipped row, view (11, 4) and clip (5, 9, 22, 30) give (16, 13, 22, 30), which
            // lies wholly inside the view and needs no further cutting.
            PixelArea clip{s.view.x, s.view.y, s.view.w, s.view.h};
            if (s.clipped) clip = {s.view.x + s.clip.x, s.view.y + s.clip.y, s.clip.w, s.clip.h};
            // No angle here is a whole quarter turn, which Draw would refuse; 89.999 and 90.0004
            // come close from either side.
            for (double angle : kAngles) {
                SCOPED_TRACE(testing::Message() << s.what << ", " << angle << " degrees, "
                                                << SDL_GetPixelFormatName(format));
                SDL_RenderCopyExF(sdl, texture, nullptr, &s.dst, angle, &s.center, SDL_FLIP_NONE);
                // SDL queues its draw calls; without the flush, want might not hold this turn yet
                // when it is compared.
                SDL_RenderFlush(sdl);
                // The position loses its fraction before the view's origin is added, and the cast
                // cuts towards zero: 10.6 becomes 10 and -17.2 becomes -17. The pivot keeps its
                // fraction and stays relative to the picture.
                const RotatedBlend::Turn turn{static_cast<int>(s.dst.x) + s.view.x,
                                              static_cast<int>(s.dst.y) + s.view.y,
                                              angle,
                                              s.center.x,
                                              s.center.y,
                                              s.tint.r,
                                              s.tint.g,
                                              s.tint.b,
                                              s.tint.a,
                                              clip};
                const RotatedBlend::Source source{static_cast<const uint32_t*>(picture->pixels),
                                                  picture->pitch, s.w, s.h, s.smooth};
                // A false result means the draw was declined, so both versions must accept the
                // turn before their pixels are worth comparing.
                ASSERT_TRUE(RotatedBlend::Draw(source, PixelsOf(ours), turn));
                ASSERT_TRUE(RotatedBlend::DrawPortable(source, PixelsOf(portable), turn));
                // Drawn over and over on one frame: each draw's pixels feed the next.
                EXPECT_EQ(Differences(want, ours), 0);
                EXPECT_EQ(Differences(want, portable), 0);
            }
            // The order matters: the texture belongs to the renderer, and the renderer draws into
            // want, so the surfaces go last.
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(sdl);
            for (SDL_Surface* surface : {picture, want, ours, portable}) SDL_FreeSurface(surface);
        }
    }
}

TEST(RotatedBlendTest, WholeQuarterTurnsAndPlainDrawsAreLeftToSdl) {
    // SDL copies quarter turns without filtering, and blends an unmodulated picture through
    // another blitter: those are not ours to draw.
    SDL_Surface* picture = Picture(8, 8);
    SDL_Surface* frame = Background(16, 16, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* before = Background(16, 16, SDL_PIXELFORMAT_ARGB8888);
    const RotatedBlend::Source source{static_cast<const uint32_t*>(picture->pixels), picture->pitch,
                                      8, 8, true};
    RotatedBlend::Turn turn;
    turn.clip = {0, 0, 16, 16};
    // Half opacity makes the picture one that Draw would otherwise take, leaving the angle as the
    // reason for the refusals below.
    turn.a = 128;
    for (double angle : {90.0, -180.0, 270.0, 720.0}) {
        turn.degrees = angle;
        EXPECT_FALSE(RotatedBlend::Draw(source, PixelsOf(frame), turn)) << angle;
    }
    turn.degrees = 30;
    // Now the reverse: 30 degrees is an acceptable angle, and full opacity is what makes Draw
    // decline.
    turn.a = 255;
    EXPECT_FALSE(RotatedBlend::Draw(source, PixelsOf(frame), turn));
    // Declining must also leave the frame alone, so after all the refused calls it still equals
    // its untouched twin.
    EXPECT_EQ(Differences(frame, before), 0);
    for (SDL_Surface* surface : {picture, frame, before}) SDL_FreeSurface(surface);
}

// SDL's blended rectangle is the reference, and Fill and FillPortable must each match it from an
// identical starting frame.
TEST(BlendFillTest, FillsComeOutAsSdlsBlendedFills) {
    struct Case {
        const char* what;
        SDL_FRect rect;
        SDL_Color colour;
        bool clipped;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {"dimming the whole view", {0, 0, 64, 72}, {8, 10, 26, 158}, false, {}},
        {"odd place and size", {3.7f, 5.2f, 33.9f, 17.1f}, {255, 128, 1, 77}, false, {}},
        {"over the edge", {-9.5f, 60, 90, 30}, {0, 0, 0, 254}, false, {}},
        {"clipped", {0, 0, 64, 72}, {90, 200, 255, 1}, true, {7, 3, 13, 50}},
        {"thinner than a pixel", {10, 10, 0.4f, 20}, {255, 255, 255, 100}, false, {}},
    };
    // The view is smaller than the 64 x 72 frame and set in from its edges, so a fill that ignored
    // the view's origin or bounds would show up as differing pixels.
    const SDL_Rect view{5, 3, 54, 66};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << SDL_GetPixelFormatName(format));
            SDL_Surface* want = Background(64, 72, format);
            SDL_Surface* ours = Background(64, 72, format);
            SDL_Surface* portable = Background(64, 72, format);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want);
            SDL_RenderSetViewport(sdl, &view);
            SDL_RenderSetClipRect(sdl, c.clipped ? &c.clip : nullptr);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            SDL_RenderFillRectF(sdl, &c.rect);
            SDL_RenderFlush(sdl);
            // Position and size are each cut to whole pixels, then the view's origin is added:
            // (3.7, 5.2, 33.9, 17.1) becomes (8, 8, 33, 17). A side under one pixel still covers
            // one, so a width of 0.4 becomes 1.
            const PixelArea area{
                static_cast<int>(c.rect.x) + view.x, static_cast<int>(c.rect.y) + view.y,
                std::max(static_cast<int>(c.rect.w), 1), std::max(static_cast<int>(c.rect.h), 1)};
            // The area may reach past the view, as the one starting at x = -9 + 5 = -4 does, so an
            // unclipped case still passes the view as its clip.
            const PixelArea clip =
                c.clipped ? PixelArea{view.x + c.clip.x, view.y + c.clip.y, c.clip.w, c.clip.h}
                          : PixelArea{view.x, view.y, view.w, view.h};
            BlendFill::Fill(PixelsOf(ours), area, clip, c.colour.r, c.colour.g, c.colour.b,
                            c.colour.a);
            BlendFill::FillPortable(PixelsOf(portable), area, clip, c.colour.r, c.colour.g,
                                    c.colour.b, c.colour.a);
            EXPECT_EQ(Differences(want, ours), 0);
            EXPECT_EQ(Differences(want, portable), 0);
            SDL_DestroyRenderer(sdl);
            for (SDL_Surface* surface : {want, ours, portable}) SDL_FreeSurface(surface);
        }
    }
}

/// The renderer's picture of one frame (the whole frame, bars included).
std::vector<Uint32> Drawn(eng::Renderer& r, const std::function<void()>& draw) {
    // Runs draw inside one frame and copies the pixels out before the frame ends.
    r.BeginFrame(eng::Color::FromBytes(40, 90, 160));
    draw();
    std::vector<Uint32> pixels(static_cast<size_t>(r.frameWidth() * r.frameHeight()));
    SDL_RenderFlush(r.sdl());
    // With no rectangle given, SDL reads the current viewport only. Resetting it makes the read
    // cover the whole frame, which the buffer is sized for.
    SDL_RenderSetViewport(r.sdl(), nullptr);
    SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         r.frameWidth() * 4);
    r.EndFrame();
    return pixels;
}

TEST(RendererInPlaceTest, TheRendererDrawsTurnedAndOneColourPicturesAsSdlWould) {
    // Through the renderer: its view beside bars, a clip, a picture drawn at its own size and
    // one scaled (its copy, once it is drawn steadily), and a dimming mask scaled over the view.
    const int frameW = 80, frameH = 96;  // bars of 13 pixels each side of a 54 x 96 view
    auto renderer = eng::Renderer::CreateOffscreen(frameW, frameH);
    ASSERT_NE(renderer, nullptr);
    const SDL_Rect view{(frameW - 54) / 2, 0, 54, 96};
    auto glow = std::make_shared<eng::Texture>(Picture(30, 30), "glow");
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xffffffff);
    // The mask gets its own copy because white is used again for SDL's side in every turn.
    auto mask = std::make_shared<eng::Texture>(
        SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0), "mask");
    const eng::Rect clip{4, 10, 40, 50};
    for (int turn = 0; turn < 6; ++turn) {
        // The angle moves half a degree per frame, from -33 to -35.5, while the sizes stay the
        // same.
        const float angle = -0.5f * static_cast<float>(turn) - 33;
        SCOPED_TRACE(angle);
        auto ours = Drawn(*renderer, [&] {
            renderer->DrawTexture(*mask, {0, 0, 4, 4}, {0, 0, 54, 96}, 0,
                                  eng::Color::FromBytes(8, 10, 26, 158));
            // An opacity of 0.9 is 229.5 of 255 and 0.5 is 127.5; SDL's side uses the rounded 230
            // and 128.
            renderer->DrawTexture(*glow, {0, 0, 30, 30}, {3.5f, 20.25f, 30, 30}, angle,
                                  eng::Color{1, 1, 1, 0.9f});
            renderer->SetClip(&clip);
            renderer->DrawTexture(*glow, {0, 0, 30, 30}, {10.2f, 40.7f, 41, 41}, -angle,
                                  eng::Color{1, 1, 1, 0.5f});
            renderer->SetClip(nullptr);
        });
        // SDL's way: the mask scaled and tinted, the glows turned by SDL (the scaled one from
        // the same linear stretch the copy is made with).
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, frameW, frameH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 41, 41, 32, SDL_PIXELFORMAT_ARGB8888);
        // Picture gives the same pixels for the same size, so this matches the glow handed to the
        // renderer.
        SDL_Surface* small = Picture(30, 30);
        SDL_SoftStretchLinear(small, nullptr, big, nullptr);
        auto textureOf = [&](SDL_Surface* s) {
            SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            return t;
        };
        SDL_Texture* maskT = textureOf(white);
        SDL_Texture* smallT = textureOf(small);
        SDL_Texture* bigT = textureOf(big);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderSetViewport(sdl, &view);
        SDL_SetRenderDrawColor(sdl, 40, 90, 160, 255);
        // Fills just the viewport, with the colour Drawn passes to BeginFrame; the clear before it
        // ignores the viewport and blackens the bars too.
        SDL_RenderFillRect(sdl, nullptr);
        SDL_SetTextureColorMod(maskT, 8, 10, 26);
        SDL_SetTextureAlphaMod(maskT, 158);
        SDL_RenderCopy(sdl, maskT, nullptr, nullptr);
        SDL_SetTextureAlphaMod(smallT, 230);
        const SDL_FRect at1{3.5f, 20.25f, 30, 30}, at2{10.2f, 40.7f, 41, 41};
        // The pivots are the pictures' middles, half of 30 and half of 41.
        const SDL_FPoint c1{15, 15}, c2{20.5f, 20.5f};
        SDL_RenderCopyExF(sdl, smallT, nullptr, &at1, angle, &c1, SDL_FLIP_NONE);
        const SDL_Rect cut{4, 10, 40, 50};
        SDL_RenderSetClipRect(sdl, &cut);
        SDL_SetTextureAlphaMod(bigT, 128);
        SDL_RenderCopyExF(sdl, bigT, nullptr, &at2, -angle, &c2, SDL_FLIP_NONE);
        SDL_RenderFlush(sdl);
        std::vector<Uint32> want(ours.size());
        SDL_RenderSetViewport(sdl, nullptr);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, want.data(), frameW * 4);
        // Only the view's columns, 13 to 66, are compared; the bars are left out.
        int differ = 0;
        for (int y = 0; y < frameH; ++y)
            for (int x = view.x; x < view.x + view.w; ++x)
                differ += ours[static_cast<size_t>(y * frameW + x)] !=
                          want[static_cast<size_t>(y * frameW + x)];
        // From the third frame on the scaled glow is drawn from its copy.
        if (turn >= 2) {
            EXPECT_EQ(differ, 0);
        }
        // Destroying the renderer also frees its three textures, so only the surfaces remain to be
        // freed.
        SDL_DestroyRenderer(sdl);
        for (SDL_Surface* s : {target, big, small}) SDL_FreeSurface(s);
    }
    SDL_FreeSurface(white);
}

}  // namespace
