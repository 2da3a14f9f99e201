// The desktop settings' own glyphs, 96 x 96 white like the other icons: music (a pair of
// notes) and effects (a pop burst), each with a crossed-out twin for volume 0, fullscreen (four
// corners opening outward) and fewer flashes (a lightning bolt).
#include <string>
#include <utility>

#include "art_output.h"
#include "canvas.h"
#include "generators.h"
#include "icon_paint.h"
#include "shapes.h"

namespace artgen {

namespace {

using icon::solid;
using icon::stroke;

void notes(cairo_t* cr) {
    // Two heads tilted like written notes, their stems and a thick beam across the tops.
    ellipse(cr, 28, 70, 13, 10, -0.4);
    ellipse(cr, 68, 62, 13, 10, -0.4);
    solid(cr);
    cairo_move_to(cr, 38, 68);
    cairo_line_to(cr, 38, 26);
    cairo_move_to(cr, 78, 60);
    cairo_line_to(cr, 78, 18);
    stroke(cr, 7);
    const double beam[] = {35, 22, 81, 12, 81, 28, 35, 38};
    roundedPolygon(cr, beam, 4, 3);
    solid(cr);
}

void burst(cairo_t* cr) {
    // A comic "pop": an eight-pointed burst with a round hole, and a spark beside it.
    star(cr, 44, 52, 38, 22, 8);
    solid(cr);
    circle(cr, 44, 52, 9);
    icon::punch(cr);
    sparkle(cr, 80, 16, 11);
    solid(cr);
}

void fullscreen(cairo_t* cr) {
    // Four corners, each an L pointing away from the middle.
    const double in = 36, out = 14;
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            const double cx = 48 + sx * (48 - out), cy = 48 + sy * (48 - out);
            cairo_move_to(cr, cx, 48 + sy * (48 - in));
            cairo_line_to(cr, cx, cy);
            cairo_line_to(cr, 48 + sx * (48 - in), cy);
        }
    }
    stroke(cr);
}

void flash(cairo_t* cr) {
    const double bolt[] = {56, 8, 20, 54, 44, 54, 36, 88, 76, 38, 52, 38, 62, 8};
    roundedPolygon(cr, bolt, 7, 3);
    solid(cr);
}

}  // namespace

void generateSettingIcons(ArtOutput& out) {
    using Draw = void (*)(cairo_t*);
    const std::pair<const char*, Draw> icons[] = {
        {"music_on", notes},
        {"music_off",
         [](cairo_t* cr) {
             notes(cr);
             icon::crossOut(cr);
         }},
        {"effects_on", burst},
        {"effects_off",
         [](cairo_t* cr) {
             burst(cr);
             icon::crossOut(cr);
         }},
        {"fullscreen", fullscreen},
        {"flash", flash},
    };
    for (const auto& [name, draw] : icons) {
        Canvas c(icon::kSize, icon::kSize);
        draw(c.cr());
        out.savePng(std::string("UI/icon_") + name + ".png", c);
    }
}

}  // namespace artgen
