// The marks that tell the four balls apart without their colours: a shape repeated six times
// around the rim (dots, triangles, diamonds, crosses), white with a dark edge so they read on
// every hue and in every colour-vision deficiency. Drawn on their own, over the ball in play.
#include <cmath>
#include <string>

#include "art_output.h"
#include "colour.h"
#include "generators.h"
#include "shapes.h"

namespace artgen {

namespace {

constexpr int kSize = 256;  // the ball pictures' size

using Shape = void (*)(cairo_t*, double x, double y, double s);

void dot(cairo_t* cr, double x, double y, double s) {
    circle(cr, x, y, s * 0.8);
}

void triangle(cairo_t* cr, double x, double y, double s) {
    const double xy[] = {x, y - s, x + s * 0.95, y + s * 0.7, x - s * 0.95, y + s * 0.7};
    roundedPolygon(cr, xy, 3, s * 0.18);
}

void diamond(cairo_t* cr, double x, double y, double s) {
    const double xy[] = {x, y - s, x + s * 0.85, y, x, y + s, x - s * 0.85, y};
    roundedPolygon(cr, xy, 4, s * 0.15);
}

void cross(cairo_t* cr, double x, double y, double s) {
    const double t = s * 0.36;
    const double xy[] = {x - t, y - s, x + t, y - s, x + t, y - t, x + s, y - t,
                         x + s, y + t, x + t, y + t, x + t, y + s, x - t, y + s,
                         x - t, y + t, x - s, y + t, x - s, y - t, x - t, y - t};
    roundedPolygon(cr, xy, 12, s * 0.08);
}

void drawMark(ArtOutput& out, int index, Shape shape) {
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    const double mid = kSize / 2.0, rim = (mid - 6) * 0.74, s = 19;
    // Four on the diagonals and one above and below: clear of the life number in the middle.
    const double angles[] = {45, 135, 225, 315, 90, 270};
    for (double a : angles) {
        const double x = mid + rim * std::cos(a * kPi / 180);
        const double y = mid - rim * std::sin(a * kPi / 180);
        shape(cr, x, y, s);
        setSource(cr, kWhite, 0.92);
        cairo_fill_preserve(cr);
        setSource(cr, kInk, 0.75);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    out.savePng("Balls/mark_" + std::to_string(index) + ".png", c);
}

}  // namespace

void generateBallMarks(ArtOutput& out) {
    const Shape shapes[] = {dot, triangle, diamond, cross};
    for (int i = 0; i < 4; ++i) drawMark(out, i, shapes[i]);
}

}  // namespace artgen
