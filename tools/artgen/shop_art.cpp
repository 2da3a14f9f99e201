// The shops' pieces: the item card, the gold outline of the worn item, the green tick badge of
// an unlocked one, the lock cover, the page's header band and backing, and the scroll bar.
#include <string>

#include "art_output.h"
#include "canvas.h"
#include "palette.h"
#include "rng.h"
#include "shapes.h"
#include "slices.h"

namespace artgen {

namespace {

constexpr double kCardRadius = 28;

void drawCard(ArtOutput& out, Slices& slices) {
    const int w = 160, h = 168;
    const double x = 14, y = 10, bw = w - 28, bh = h - 32;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    dropShadow(
        c, [&](cairo_t* g) { roundedRect(g, x, y, bw, bh, kCardRadius); }, 0, 6, 8, kInk, 0.4);
    // A thicker lip at the bottom, a face that lightens to the top (light from above).
    roundedRect(cr, x, y, bw, bh, kCardRadius);
    setSource(cr, rgb255(190, 200, 226));
    cairo_fill(cr);
    roundedRect(cr, x, y, bw, bh - 6, kCardRadius);
    fill(cr, linearGradient(0, y, 0, y + bh, {{0.0, kWhite}, {1.0, rgb255(233, 238, 249)}}));
    out.savePng("UI/shop_card.png", c);
    slices.add("UI/shop_card", {48, 48, 48, 54});
}

void drawOutline(ArtOutput& out, Slices& slices) {
    const int s = 160;
    const double inset = 12;
    Canvas c(s, s);
    auto ring = [&](cairo_t* g) {
        roundedRect(g, inset, inset, s - 2 * inset, s - 2 * inset, kCardRadius + 4);
    };
    // A warm glow outside, a gold band with a light inner edge.
    Canvas halo(s, s);
    ring(halo.cr());
    setSource(halo.cr(), palette::kGold, 0.9);
    cairo_set_line_width(halo.cr(), 14);
    cairo_stroke(halo.cr());
    blur(halo.surface(), 6);
    c.paintFrom(halo, 0, 0, 0.8);
    cairo_t* cr = c.cr();
    ring(cr);
    cairo_set_line_width(cr, 9);
    setSource(cr, palette::kGoldEdge);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    setSource(cr, rgb255(255, 222, 90));
    cairo_stroke(cr);
    out.savePng("UI/shop_outline.png", c);
    slices.add("UI/shop_outline", {52, 52, 52, 52});
}

void drawTickBadge(ArtOutput& out) {
    const int s = 80;
    Canvas c(s, s);
    dropShadow(
        c, [](cairo_t* g) { circle(g, 40, 40, 32); }, 0, 3, 4, kInk, 0.4);
    cairo_t* cr = c.cr();
    circle(cr, 40, 38, 33);
    setSource(cr, kWhite);
    cairo_fill(cr);
    glossySphere(cr, 40, 38, 28, palette::kGreen, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    tickMark(cr, 40, 39, 36);
    setSource(cr, shade(palette::kGreen, 0.5), 0.6);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setSource(cr, kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    out.savePng("UI/shop_tick.png", c);
}

void drawLockCover(ArtOutput& out, Slices& slices) {
    const int s = 128;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, s, s, kCardRadius);
    fill(cr, linearGradient(0, 0, 0, s,
                            {{0.0, rgb255(30, 26, 72), 0.55}, {1.0, rgb255(16, 14, 40), 0.75}}));
    out.savePng("UI/lock_cover.png", c);
    slices.add("UI/lock_cover", {36, 36, 36, 36});
}

void drawHeader(ArtOutput& out, Slices& slices) {
    // A deep band behind a page's title and balances, fading out at its lower edge.
    const int w = 64, h = 240;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr, linearGradient(0, 0, 0, h,
                            {{0.0, rgb255(24, 20, 64), 0.95},
                             {0.75, rgb255(40, 30, 96), 0.85},
                             {1.0, rgb255(40, 30, 96), 0.0}}));
    out.savePng("UI/shop_header.png", c);
    slices.add("UI/shop_header", {8, 8, 8, 8});
}

void drawBacking(ArtOutput& out) {
    // The opaque page behind the cards, drawn at half size and stretched over the screen: the
    // header band's violet deepening downward, a soft light from the top left and a few faint
    // bubbles in the balls' hues, so the page reads as a room of its own over the home.
    const int w = 360, h = 640;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr,
         linearGradient(
             0, 0, 0, h,
             {{0.0, rgb255(40, 30, 96)}, {0.45, rgb255(28, 26, 78)}, {1.0, rgb255(12, 14, 40)}}));
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr,
         radialGradient(40, 60, 0, 40, 60, 420,
                        {{0.0, rgb255(120, 110, 230), 0.28}, {1.0, rgb255(120, 110, 230), 0.0}}));
    Canvas bubbles(w, h);
    Rng rng(0x5409B6);
    for (int i = 0; i < 14; ++i) {
        const double r = rng.range(10, 34);
        circle(bubbles.cr(), rng.range(0, w), rng.range(0, h), r);
        setSource(bubbles.cr(), palette::kBalls[i % 4], rng.range(0.10, 0.2));
        cairo_fill(bubbles.cr());
    }
    blur(bubbles.surface(), 6);
    c.paintFrom(bubbles, 0, 0);
    out.savePng("UI/shop_bg.png", c);
}

void drawScrollBar(ArtOutput& out, Slices& slices) {
    // 12 wide like the bar in the pages, so only the length stretches.
    Canvas track(12, 48);
    pill(track.cr(), 0, 0, 12, 48);
    setSource(track.cr(), kWhite, 0.18);
    cairo_fill(track.cr());
    out.savePng("UI/scroll_track.png", track);
    slices.add("UI/scroll_track", {5, 8, 5, 8});
    Canvas handle(12, 48);
    pill(handle.cr(), 1, 1, 10, 46);
    fill(handle.cr(), linearGradient(0, 0, 12, 0, {{0.0, kWhite, 0.95}, {1.0, kWhite, 0.7}}));
    out.savePng("UI/scroll_handle.png", handle);
    slices.add("UI/scroll_handle", {5, 8, 5, 8});
}

}  // namespace

void drawShopPieces(ArtOutput& out, Slices& slices) {
    drawCard(out, slices);
    drawOutline(out, slices);
    drawTickBadge(out);
    drawLockCover(out, slices);
    drawHeader(out, slices);
    drawBacking(out);
    drawScrollBar(out, slices);
}

}  // namespace artgen
