// The cash-reward programme's pictures: the stack of notes of a cash reward, the slot machine
// of the lucky spin (its small picture for the dialog, the cabinet of the host's slot screen,
// the reel window) and the six reel symbols.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "art_output.h"
#include "fonts.h"
#include "generators.h"
#include "palette.h"
#include "shapes.h"

namespace artgen {

namespace {

// Base hues for this art. Lighter faces and darker edges are derived from kNote and kCabinet with
// lighten and shade, so a change here carries through their gradients and outlines together.
// kCherry is also used plain, for the marquee lettering, the sevens and the pay line.
const Rgb kNote = rgb255(62, 178, 92);
const Rgb kCherry = rgb255(226, 34, 64);
const Rgb kCabinet = rgb255(214, 40, 72);

void setSourceRgb(cairo_t* cr, Rgb c, double a = 1) {
    setSource(cr, c, a);
}

// One bank note centred at (cx, cy), w wide, turned by angle.
void note(cairo_t* cr, const Fonts& fonts, double cx, double cy, double w, double angle) {
    // The measures below are fractions of w or h, so one function serves both sizes in use: 176
    // wide in the cash stack (h is 96.8) and 112 wide as a reel symbol (h is 61.6).
    const double h = w * 0.55;
    cairo_save(cr);
    // Moving the origin to the note's centre before turning makes it spin about its own middle,
    // and the coordinates below are relative to that centre. The restore at the end also brings
    // back the caller's font, line width and source.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -w / 2, -h / 2, w, h, w * 0.08);
    fillPreserve(cr, linearGradient(-w / 2, -h / 2, w / 2, h / 2,
                                    {{0.0, lighten(kNote, 0.3)}, {1.0, shade(kNote, 0.2)}}));
    setSourceRgb(cr, shade(kNote, 0.5));
    cairo_set_line_width(cr, w * 0.03);
    cairo_stroke(cr);
    roundedRect(cr, -w * 0.41, -h * 0.36, w * 0.82, h * 0.72, w * 0.05);
    setSourceRgb(cr, kWhite, 0.55);
    cairo_set_line_width(cr, w * 0.022);
    cairo_stroke(cr);
    circle(cr, 0, 0, h * 0.3);
    setSourceRgb(cr, lighten(kNote, 0.6));
    cairo_fill(cr);
    fonts.useBlack(cr, h * 0.5);
    centredTextPath(cr, "$", 0, h * 0.18);
    setSourceRgb(cr, shade(kNote, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    setSourceRgb(cr, palette::kGoldEdge);
    cairo_fill(cr);
    // The face is smaller than the edge disc and raised by 0.06 r, so the dark edge shows mostly
    // below: with r = 40 it is 5.6 thick at the bottom and 0.8 at the top.
    circle(cr, cx, cy - r * 0.06, r * 0.92);
    fill(cr, linearGradient(cx - r, cy - r, cx + r, cy + r,
                            {{0.0, lighten(palette::kGold, 0.45)}, {1.0, palette::kGold}}));
    star(cr, cx, cy - r * 0.06, r * 0.55, r * 0.24);
    setSourceRgb(cr, palette::kGoldEdge, 0.8);
    cairo_fill(cr);
}

void cashStack(ArtOutput& out, const Fonts& fonts) {
    const int s = 256;
    Canvas c(s, s);
    // The shadow is cast by a single rounded rectangle, not by the outlines of the three notes. It
    // is painted straight onto the canvas, so it has to come before them.
    dropShadow(
        c, [](cairo_t* g) { roundedRect(g, 40, 90, 176, 110, 14); }, 0, 8, 10, kInk, 0.3);
    cairo_t* cr = c.cr();
    // Painted back to front, so the last note lies on top. Angles are in radians, and with y
    // pointing down a negative one turns the note anticlockwise.
    note(c.cr(), fonts, 118, 150, 176, -0.32);
    note(c.cr(), fonts, 132, 136, 176, -0.12);
    note(c.cr(), fonts, 140, 124, 176, 0.1);
    coin(cr, 196, 188, 40);
    // sparkle adds to the current path without painting. The coin's last fill left that path
    // empty, so the one fill below paints just these two.
    sparkle(cr, 62, 62, 18);
    sparkle(cr, 212, 70, 12);
    setSourceRgb(cr, rgb255(255, 246, 190));
    cairo_fill(cr);
    out.savePng("UI/cash_stack.png", c);
}

// The reel symbols, 128 x 128 each.
void seven(cairo_t* cr, const Fonts& fonts) {
    fonts.useBlack(cr, 118);
    centredTextPath(cr, "7", 64, 106);
    // Outline first, fill second: the fill covers the inner half of the 10-wide stroke and leaves
    // a rim of 5 outside the digit. The stroke must preserve the path for the fill to have
    // anything to paint.
    cairo_set_line_width(cr, 10);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSourceRgb(cr, palette::kGoldEdge);
    cairo_stroke_preserve(cr);
    fill(cr, linearGradient(0, 20, 0, 110, {{0.0, rgb255(255, 96, 110)}, {1.0, kCherry}}));
}

void cherries(cairo_t* cr) {
    // Both stalks meet at (86, 20) and start inside the fruits, which are painted last and hide
    // the lower ends.
    cairo_move_to(cr, 44, 84);
    cairo_curve_to(cr, 50, 56, 64, 34, 86, 20);
    cairo_move_to(cr, 88, 90);
    cairo_curve_to(cr, 86, 62, 86, 40, 86, 20);
    setSourceRgb(cr, rgb255(74, 140, 52));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    ellipse(cr, 98, 24, 20, 9, -0.5);
    setSourceRgb(cr, palette::kGreen);
    cairo_fill(cr);
    glossySphere(cr, 42, 90, 26, kCherry, 3);
    glossySphere(cr, 88, 96, 26, kCherry, 3);
}

void bell(cairo_t* cr) {
    // The two curves mirror each other about x = 64: 30 and 98, 34 and 94, 20 and 108 each add up
    // to 128. Move their control points in pairs to keep the bell even.
    cairo_move_to(cr, 64, 14);
    cairo_curve_to(cr, 30, 14, 34, 64, 20, 92);
    cairo_line_to(cr, 108, 92);
    cairo_curve_to(cr, 94, 64, 98, 14, 64, 14);
    cairo_close_path(cr);
    fillPreserve(cr, linearGradient(20, 0, 108, 0,
                                    {{0.0, lighten(palette::kGold, 0.5)},
                                     {0.6, palette::kGold},
                                     {1.0, palette::kGoldEdge}}));
    setSourceRgb(cr, palette::kGoldEdge);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The rim bar spans y 90 to 104 and hides the body's lower edge at 92. The clapper reaches
    // from 99 to 121 and is painted last, over the rim.
    roundedRect(cr, 14, 90, 100, 14, 7);
    setSourceRgb(cr, palette::kGoldEdge);
    cairo_fill(cr);
    circle(cr, 64, 110, 11);
    setSourceRgb(cr, shade(palette::kGoldEdge, 0.2));
    cairo_fill(cr);
}

void bar(cairo_t* cr, const Fonts& fonts) {
    roundedRect(cr, 10, 38, 108, 52, 12);
    fillPreserve(cr, linearGradient(0, 38, 0, 90, {{0.0, rgb255(70, 74, 96)}, {1.0, kInk}}));
    setSourceRgb(cr, palette::kGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    fonts.useBlack(cr, 40);
    centredTextPath(cr, "BAR", 64, 79);
    setSourceRgb(cr, kWhite);
    cairo_fill(cr);
}

void symbolStar(cairo_t* cr) {
    star(cr, 64, 68, 56, 24);
    fillPreserve(cr,
                 linearGradient(0, 10, 0, 120,
                                {{0.0, lighten(palette::kYellow, 0.4)}, {1.0, palette::kYellow}}));
    setSourceRgb(cr, palette::kGoldEdge);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void symbols(ArtOutput& out, const Fonts& fonts) {
    // The first item becomes part of the file name, so "seven" gives UI/slot_seven.png. The
    // lambdas hold fonts by reference, which is enough because they run before this function
    // returns. The note of the "cash" entry, 112 wide and turned by 0.2, reaches about 61 from the
    // centre, inside the canvas's half width of 64.
    const std::pair<const char*, std::function<void(cairo_t*)>> drawn[] = {
        {"seven", [&](cairo_t* cr) { seven(cr, fonts); }},
        {"cherry", cherries},
        {"bell", bell},
        {"bar", [&](cairo_t* cr) { bar(cr, fonts); }},
        {"star", symbolStar},
        {"cash", [&](cairo_t* cr) { note(cr, fonts, 64, 64, 112, -0.2); }},
    };
    for (const auto& [name, draw] : drawn) {
        // A new canvas for each symbol keeps the line caps, joins and fonts set by one drawing out
        // of the next.
        Canvas c(128, 128);
        draw(c.cr());
        out.savePng(std::string("UI/slot_") + name + ".png", c);
    }
}

// A slot-machine cabinet: a rounded red body with a gold trim, a dark reel window, a marquee and
// a lever on the right. Drawn at any size w x h (the dialog's picture and the host's screen).
void cabinet(Canvas& c, const Fonts& fonts, double w, double h, bool reels) {
    cairo_t* cr = c.cr();
    // The body spans 0.03 w to 0.87 w. The rest of the width is for the lever, whose ball ends at
    // 0.995 w, or 318.4 of 320, so widening either would push the ball off the canvas.
    const double bodyW = w * 0.84, x = w * 0.03, top = h * 0.16, bodyH = h * 0.8;
    dropShadow(
        c, [&](cairo_t* g) { roundedRect(g, x, top, bodyW, bodyH, w * 0.08); }, 0, h * 0.02,
        static_cast<int>(w * 0.03), kInk, 0.35);
    // Lever.
    cairo_move_to(cr, x + bodyW, top + bodyH * 0.55);
    // The lever is stroked before the body, which then covers its round inner end. The ball hides
    // the upper end.
    cairo_line_to(cr, x + bodyW + w * 0.07, top + bodyH * 0.55);
    cairo_line_to(cr, x + bodyW + w * 0.07, top + bodyH * 0.12);
    setSourceRgb(cr, rgb255(170, 176, 196));
    cairo_set_line_width(cr, w * 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    glossySphere(cr, x + bodyW + w * 0.07, top + bodyH * 0.1, w * 0.055, kCherry, 2);
    // Body with its trim.
    roundedRect(cr, x, top, bodyW, bodyH, w * 0.08);
    fillPreserve(cr, linearGradient(0, top, 0, top + bodyH,
                                    {{0.0, lighten(kCabinet, 0.25)}, {1.0, shade(kCabinet, 0.3)}}));
    setSourceRgb(cr, palette::kGold);
    cairo_set_line_width(cr, w * 0.025);
    cairo_stroke(cr);
    // Marquee.
    const double mx = x + bodyW * 0.12, mw = bodyW * 0.76, mh = h * 0.17;
    roundedRect(cr, mx, h * 0.04, mw, mh, mh * 0.4);
    fillPreserve(cr,
                 linearGradient(0, h * 0.04, 0, h * 0.04 + mh,
                                {{0.0, lighten(palette::kYellow, 0.35)}, {1.0, palette::kGold}}));
    setSourceRgb(cr, palette::kGoldEdge);
    cairo_set_line_width(cr, w * 0.012);
    cairo_stroke(cr);
    // Nine lamps with centres from 0.08 to 0.92 of the marquee's width, so both margins match.
    // Another count needs another step than 0.105.
    for (int i = 0; i < 9; ++i) {
        circle(cr, mx + mw * (0.08 + 0.105 * i), h * 0.04 + mh * 0.14, w * 0.008);
        setSourceRgb(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
    fonts.useBlack(cr, mh * 0.6);
    centredTextPath(cr, "LUCKY SPIN", mx + mw / 2, h * 0.04 + mh * 0.72);
    setSourceRgb(cr, kCherry);
    cairo_fill(cr);
    // Reel window: three panes.
    const double wx = x + bodyW * 0.09, wy = top + bodyH * 0.2, ww = bodyW * 0.82,
                 wh = bodyH * 0.42;
    // A dark plate 0.012 w larger than the window on all four sides. It shows as the frame and as
    // the bars between the panes.
    roundedRect(cr, wx - w * 0.012, wy - w * 0.012, ww + w * 0.024, wh + w * 0.024, w * 0.04);
    setSourceRgb(cr, kInk);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Each pane gives up 0.006 w at either side, so neighbours stand 0.012 w apart. At w = 600
        // a third of the window is 137.76, the pane is 130.56 and the gap 7.2.
        const double px = wx + i * ww / 3 + w * 0.006, pw = ww / 3 - w * 0.012;
        roundedRect(cr, px, wy, pw, wh, w * 0.025);
        fill(cr, linearGradient(0, wy, 0, wy + wh,
                                {{0.0, rgb255(196, 200, 214)},
                                 {0.25, kWhite},
                                 {0.75, kWhite},
                                 {1.0, rgb255(196, 200, 214)}}));
    }
    if (reels) {
        // The dialog's picture shows 7 7 7.
        for (int i = 0; i < 3; ++i) {
            // The middle of a third is also the middle of its pane, as the pane is inset equally
            // left and right.
            const double cx = wx + (i + 0.5) * ww / 3;
            fonts.useBlack(cr, wh * 0.8);
            centredTextPath(cr, "7", cx, wy + wh * 0.8);
            setSourceRgb(cr, palette::kGoldEdge);
            cairo_set_line_width(cr, w * 0.012);
            cairo_stroke_preserve(cr);
            setSourceRgb(cr, kCherry);
            cairo_fill(cr);
        }
    }
    // Pay line and the lower panel.
    cairo_rectangle(cr, wx, wy + wh / 2 - w * 0.004, ww, w * 0.008);
    setSourceRgb(cr, kCherry, 0.6);
    cairo_fill(cr);
    roundedRect(cr, wx, top + bodyH * 0.7, ww, bodyH * 0.22, w * 0.04);
    setSourceRgb(cr, shade(kCabinet, 0.35));
    cairo_fill(cr);
    // Five buttons at 0.1 to 0.9 of the panel's width, cyan at both ends and alternating with
    // yellow. Their height, 0.81, is the middle of the panel (0.7 plus half of 0.22).
    for (int i = 0; i < 5; ++i) {
        circle(cr, wx + ww * (0.1 + 0.2 * i), top + bodyH * 0.81, w * 0.022);
        setSourceRgb(cr, i % 2 ? palette::kYellow : palette::kCyan);
        cairo_fill(cr);
    }
}

void machines(ArtOutput& out, const Fonts& fonts) {
    Canvas icon(320, 320);
    // The size passed to cabinet is the canvas's own, since its proportions fill nearly the whole
    // width. The larger picture passes false and keeps its panes blank.
    cabinet(icon, fonts, 320, 320, true);
    out.savePng("UI/slot_icon.png", icon);
    Canvas screen(600, 640);
    cabinet(screen, fonts, 600, 640, false);
    out.savePng("UI/slot_cabinet.png", screen);
}

}  // namespace

// The three helpers share nothing but the output and the fonts, and each picture has its own
// canvas, so their order is free.
void generateRewardArt(ArtOutput& out, const Fonts& fonts) {
    cashStack(out, fonts);
    symbols(out, fonts);
    machines(out, fonts);
}

}  // namespace artgen
