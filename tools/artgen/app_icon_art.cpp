// The application icon, drawn natively at each hicolor size: a rounded tile of night-sky blue,
// a big numbered orb, two small ones and a golden bullet rising towards it. Below 48 px the
// detail that would blur into noise (the small orbs, the number's outline) is left out.
#include <algorithm>
#include <string>

#include "art_output.h"
#include "fonts.h"
#include "generators.h"
#include "palette.h"
#include "shapes.h"

namespace artgen {

namespace {

void drawTile(cairo_t* cr, double s) {
    const double inset = s * 0.04, r = s * 0.22;
    roundedRect(cr, inset, inset, s - 2 * inset, s - 2 * inset, r);
    fillPreserve(cr, linearGradient(0, 0, 0, s,
                                    {{0.0, rgb255(64, 86, 214)},
                                     {0.55, rgb255(44, 40, 150)},
                                     {1.0, rgb255(28, 18, 92)}}));
    // A soft light from the top, and a thin rim so the tile reads on dark panels.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    ellipse(cr, s * 0.5, s * 0.05, s * 0.7, s * 0.42);
    setSource(cr, kWhite, 0.10);
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, inset, inset, s - 2 * inset, s - 2 * inset, r);
    setSource(cr, kInk, 0.8);
    cairo_set_line_width(cr, std::max(1.0, s * 0.02));
    cairo_stroke(cr);
}

void drawCannon(cairo_t* cr, double s) {
    // A stubby barrel on a dome, cut off by the tile's bottom edge.
    const double cx = s * 0.5;
    roundedRect(cr, cx - s * 0.075, s * 0.76, s * 0.15, s * 0.16, s * 0.03);
    fillPreserve(cr, linearGradient(cx - s * 0.075, 0, cx + s * 0.075, 0,
                                    {{0.0, rgb255(120, 130, 160)},
                                     {0.4, rgb255(230, 234, 245)},
                                     {1.0, rgb255(90, 96, 130)}}));
    setSource(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, s * 0.016));
    cairo_stroke(cr);
    ellipse(cr, cx, s * 0.95, s * 0.17, s * 0.08);
    fillPreserve(cr, linearGradient(0, s * 0.87, 0, s * 0.99,
                                    {{0.0, lighten(palette::kBalls[0], 0.25)},
                                     {1.0, shade(palette::kBalls[0], 0.35)}}));
    setSource(cr, kInk);
    cairo_stroke(cr);
}

void drawBullet(cairo_t* cr, double s) {
    const double cx = s * 0.5, w = s * 0.07, top = s * 0.645, bottom = s * 0.755;
    pill(cr, cx - w / 2, top, w, bottom - top);
    fill(cr,
         linearGradient(
             0, top, 0, bottom,
             {{0.0, rgb255(255, 246, 170)}, {0.5, palette::kGold}, {1.0, palette::kGold, 0.0}}));
}

void drawNumber(cairo_t* cr, const Fonts& fonts, double s, double cx, double cy, double r) {
    fonts.useBlack(cr, r * 0.95);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    centredTextPath(cr, "8", cx, cy + r * 0.34);
    if (s >= 48) {
        setSource(cr, kInk, 0.85);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke_preserve(cr);
    }
    setSource(cr, kWhite);
    cairo_fill(cr);
}

void drawIcon(Canvas& c, const Fonts& fonts) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    drawTile(cr, s);
    const double cx = s * 0.5, cy = s * 0.36, r = s * 0.25;
    if (s >= 48) {
        glossySphere(cr, s * 0.20, s * 0.68, s * 0.085, palette::kBalls[3], s * 0.012);
        glossySphere(cr, s * 0.80, s * 0.70, s * 0.07, palette::kBalls[2], s * 0.012);
        sparkle(cr, s * 0.80, s * 0.20, s * 0.06);
        setSource(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
    cairo_save(cr);
    roundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.22);
    cairo_clip(cr);
    drawCannon(cr, s);
    cairo_restore(cr);
    drawBullet(cr, s);
    glossySphere(cr, cx, cy, r, palette::kBalls[0], std::max(1.0, s * 0.022));
    if (s >= 24) drawNumber(cr, fonts, s, cx, cy, r);
}

}  // namespace

void generateAppIcons(ArtOutput& out, const Fonts& fonts) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        Canvas c(size, size);
        drawIcon(c, fonts);
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        out.savePng("hicolor/" + dim + "/apps/orbstrike.png", c);
    }
}

void generateWindowIcon(ArtOutput& out, const Fonts& fonts) {
    Canvas c(128, 128);
    drawIcon(c, fonts);
    out.savePng("UI/app_icon.png", c);
}

}  // namespace artgen
