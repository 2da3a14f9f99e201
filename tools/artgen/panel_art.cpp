// Pictures of the home screen's upgrade panel and the arena's skill buttons: the three tab-bar
// strips (red, yellow, blue), the round skill buttons, the count badge and the video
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

}  // namespace

void generatePanelArt(ArtOutput& out) {
    drawTabBar(out, "red", palette::kRed);
    drawTabBar(out, "yellow", palette::kYellow);
    drawTabBar(out, "blue", palette::kBlue);
}

}  // namespace artgen
