// The game logo: "Orb Strike" in Roboto Black on two lines, a warm gradient fill with a glossy
// top, a thick rounded dark outline and a soft shadow. The orbs around it are the screens' own
// (the home screen's drift), so none sits on a widget of a screen that places the logo.
#include "art_output.h"
#include "fonts.h"
#include "palette.h"
#include "shapes.h"

namespace artgen {

namespace {

constexpr int kW = 640, kH = 400;

void titlePath(cairo_t* cr, const Fonts& fonts) {
    fonts.useBlack(cr, 170);
    centredTextPath(cr, "Orb", kW / 2.0, 178);
    fonts.useBlack(cr, 132);
    centredTextPath(cr, "Strike", kW / 2.0, 318);
}

void tilt(cairo_t* cr) {
    cairo_translate(cr, kW / 2.0, kH / 2.0);
    cairo_rotate(cr, -0.06);
    cairo_translate(cr, -kW / 2.0, -kH / 2.0);
}

}  // namespace

void drawLogo(ArtOutput& out, const Fonts& fonts) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    tilt(cr);
    dropShadow(
        c,
        [&](cairo_t* g) {
            titlePath(g, fonts);
            cairo_set_line_width(g, 30);
            cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(g);
        },
        0, 10, 10, kInk, 0.5);
    // Thick outline: a white rim outside the dark ink, so the title reads on any background.
    titlePath(cr, fonts);
    setSource(cr, kWhite);
    cairo_set_line_width(cr, 30);
    cairo_stroke(cr);
    titlePath(cr, fonts);
    setSource(cr, kInk);
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    // Fill: yellow to orange, then a gloss over the upper half of each line.
    titlePath(cr, fonts);
    fillPreserve(cr, linearGradient(0, 40, 0, 330,
                                    {{0.0, rgb255(255, 240, 130)},
                                     {0.42, rgb255(255, 180, 40)},
                                     {0.5, rgb255(255, 224, 96)},
                                     {1.0, palette::kOrange}}));
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 40, kW, 74);
    cairo_rectangle(cr, 0, 210, kW, 56);
    setSource(cr, kWhite, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    out.savePng("UI/logo.png", c);
}

}  // namespace artgen
