// Pictures of the home screen's upgrade panel and the arena's skill buttons: the tab-bar
// strips (one in each tab's colour), the round skill buttons, the count badge and the video
// cooldown cover.
#include <string>

#include "art_output.h"
#include "generators.h"
#include "palette.h"
#include "shapes.h"

namespace artgen {

namespace {

/// A glossy strip the width of the panel's tab row, shown under the selected upgrade's tabs.
void drawTabBar(ArtOutput& out, const std::string& name, Rgb base) {
    const int w = 640, h = 28;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    pill(cr, 2, 4, w - 4, h - 6);
    setSource(cr, shade(base, 0.35));
    cairo_fill(cr);
    pill(cr, 2, 2, w - 4, h - 8);
    fillPreserve(cr,
                 linearGradient(0, 2, 0, h - 6,
                                {{0.0, lighten(base, 0.3)}, {0.6, base}, {1.0, shade(base, 0.1)}}));
    setSource(cr, shade(base, 0.3));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    pill(cr, 18, 5, w - 36, 6);
    setSource(cr, kWhite, 0.45);
    cairo_fill(cr);
    out.savePng("UI/tabbar_" + name + ".png", c);
}

/// A round arena button: a glossy disc with a darker rim and a lip below, lit from the top left.
void drawSkillButton(ArtOutput& out, const std::string& name, Rgb base) {
    const int s = 128;
    const double c = s / 2.0, r = 54;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    dropShadow(
        canvas, [&](cairo_t* g) { circle(g, c, c + 4, r); }, 0, 3, 5, kInk, 0.4);
    circle(cr, c, c + 5, r);
    setSource(cr, shade(base, 0.42));
    cairo_fill(cr);
    circle(cr, c, c, r);
    fillPreserve(
        cr, radialGradient(c - 18, c - 22, 4, c, c, r,
                           {{0.0, lighten(base, 0.45)}, {0.6, base}, {1.0, shade(base, 0.18)}}));
    setSource(cr, shade(base, 0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circle(cr, c, c, r - 7);
    setSource(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse(cr, c - 10, c - 28, 30, 13, -0.35);
    fill(cr, linearGradient(0, c - 41, 0, c - 15, {{0.0, kWhite, 0.6}, {1.0, kWhite, 0.05}}));
    out.savePng("UI/skill_btn_" + name + ".png", canvas);
}

/// The count badge of a skill button: a red disc with a white ring.
void drawBadge(ArtOutput& out) {
    const int s = 64;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    circle(cr, 32, 33, 28);
    setSource(cr, kWhite);
    cairo_fill(cr);
    circle(cr, 32, 33, 23);
    fill(cr,
         radialGradient(26, 26, 2, 32, 33, 23,
                        {{0.0, lighten(palette::kRed, 0.3)}, {1.0, shade(palette::kRed, 0.15)}}));
    out.savePng("UI/skill_badge.png", canvas);
}

/// The video button's cover while it cools down: a dark, see-through pill the button's size.
void drawVideoCover(ArtOutput& out) {
    const int w = 220, h = 110;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    // The button's face and lip, corners a little rounder than the face's, so none of the
    // button shows round the edge.
    roundedRect(cr, 2, 0, w - 4, h - 3, 46);
    fill(cr, linearGradient(0, 0, 0, h - 3,
                            {{0.0, rgb255(64, 70, 96), 0.94}, {1.0, rgb255(34, 38, 58), 0.96}}));
    roundedRect(cr, 3, 1, w - 6, h - 5, 45);
    setSource(cr, kWhite, 0.18);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.savePng("UI/video_cover.png", canvas);
}

/// A white clock glyph (96 x 96, like the other icons).
void drawClock(ArtOutput& out) {
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    circle(cr, 48, 50, 36);
    setSource(cr, kWhite);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_move_to(cr, 48, 30);
    cairo_line_to(cr, 48, 50);
    cairo_line_to(cr, 62, 60);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    out.savePng("UI/icon_clock.png", canvas);
}

}  // namespace

void generatePanelArt(ArtOutput& out) {
    // One bar for each tab of the row, in the tab's own colour.
    drawTabBar(out, "blue", palette::kBlue);
    drawTabBar(out, "yellow", palette::kYellow);
    drawTabBar(out, "green", palette::kGreen);
    drawTabBar(out, "orange", palette::kOrange);
    drawTabBar(out, "cyan", palette::kCyan);
    drawSkillButton(out, "orange", palette::kOrange);
    drawSkillButton(out, "cyan", palette::kCyan);
    drawBadge(out);
    drawVideoCover(out);
    drawClock(out);
}

}  // namespace artgen
