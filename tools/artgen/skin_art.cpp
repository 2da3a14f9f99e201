// The four arena backgrounds (720 x 1280, plus 360 x 640 shop thumbnails at the resource root)
// and the loading-screen background. Each is drawn in reference coordinates, so the thumbnail
// is the same picture at half scale.
#include <cmath>
#include <functional>
#include <string>

#include "art_output.h"
#include "generators.h"
#include "palette.h"
#include "rng.h"
#include "shapes.h"

namespace artgen {

namespace {

// Scenes are laid out in this reference space; drawScaled and drawBackdrop apply the cairo scale
// that maps it to the output size.
constexpr double kW = 720, kH = 1280;

// Covers the canvas from edge to edge, so it has to be a picture's first layer: anything drawn
// before it would be hidden.
void sky(cairo_t* cr, std::initializer_list<Stop> stops) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    fill(cr, linearGradient(0, 0, 0, kH, stops));
}

// The gradient reaches zero alpha at the circle's own radius, so the spot melts away without a
// visible rim.
void softSpot(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    circle(cr, x, y, r);
    fill(cr, radialGradient(x, y, 0, x, y, r, {{0.0, c, alpha}, {1.0, c, 0.0}}));
}

// The bottom third darkens so the cannon and coins read; the sides get a light vignette.
void finish(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    // The ramp starts at y 640 and passes alpha 0.25 at 640 + 0.7 * 640 = 1088 on its way to 0.5
    // at the bottom edge.
    fill(cr, linearGradient(0, kH * 0.5, 0, kH,
                            {{0.0, kBlack, 0.0}, {0.7, kBlack, 0.25}, {1.0, kBlack, 0.5}}));
    cairo_rectangle(cr, 0, 0, kW, kH);
    // The vignette is clear within 324 of its centre (360, 576). The side edge at that height, 360
    // away, gets barely 0.02, while a bottom corner, about 791 away, gets about 0.22.
    fill(cr, radialGradient(kW / 2, kH * 0.45, kW * 0.45, kW / 2, kH * 0.45, kH * 0.75,
                            {{0.0, kBlack, 0.0}, {1.0, kBlack, 0.3}}));
}

// A rolling silhouette from the sum of a few sines, closed to the bottom edge.
void hills(cairo_t* cr, double baseY, double amp, double phase, Rgb c, double alpha) {
    cairo_move_to(cr, 0, kH);
    // 720 is a multiple of the step of 8, so the last point falls exactly on the right edge.
    for (double x = 0; x <= kW; x += 8) {
        // The three weights add up to 1, so the crest stays within amp of baseY: 990 with 60, as
        // in night, keeps it between 930 and 1050.
        double y = baseY - amp * (0.55 * std::sin(x / 97.0 + phase) +
                                  0.3 * std::sin(x / 41.0 + 2.1 * phase) +
                                  0.15 * std::sin(x / 19.0 + 0.7 * phase));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    setSource(cr, c, alpha);
    cairo_fill(cr);
}

// Rounded mountain peaks of random widths, each with a smaller shoulder.
void mountains(cairo_t* cr, Rng& rng, double baseY, double height, int peaks, Rgb c) {
    // The ridge starts 60 left of the canvas and runs at least 60 past its right side, which keeps
    // its end slopes out of view.
    cairo_move_to(cr, -60, kH);
    cairo_line_to(cr, -60, baseY);
    double x = -60;
    // With 4 peaks the mean is 840 / 4 = 210 and a step varies from 147 to 273, so the number of
    // peaks drawn can differ from the one asked for.
    const double mean = (kW + 120) / peaks;
    while (x < kW + 60) {
        double step = mean * rng.range(0.7, 1.3);
        double top = baseY - height * rng.range(0.45, 1.0);
        double px = x + step * rng.range(0.35, 0.6);
        double shoulder = baseY - (baseY - top) * rng.range(0.45, 0.7);
        cairo_curve_to(cr, x + step * 0.1, baseY - height * 0.08, px - step * 0.2, top + 6, px,
                       top);
        // The summit lies at most 0.6 of a step in and the shoulder ends 0.28 further on, at 0.88,
        // which leaves the last curve room to descend before x + step.
        cairo_curve_to(cr, px + step * 0.08, top - 2, px + step * 0.16, shoulder, px + step * 0.28,
                       shoulder + 4);
        cairo_curve_to(cr, px + step * 0.36, shoulder + 8, x + step * 0.9, baseY - height * 0.1,
                       x + step, baseY - height * 0.05);
        x += step;
    }
    // The last peak may end beyond kW + 60; the line then leans back to this corner, still outside
    // the canvas.
    cairo_line_to(cr, kW + 60, kH);
    cairo_close_path(cr);
    setSource(cr, c);
    cairo_fill(cr);
}

// Adds a trunk and three overlapping tiers to the current path without painting them, so the
// caller can fill a whole row at once.
void pine(cairo_t* cr, double x, double baseY, double h) {
    const double w = h * 0.42;
    cairo_rectangle(cr, x - w * 0.08, baseY - h * 0.12, w * 0.16, h * 0.14);
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers are half of h tall but rise by 0.26 of it, so they overlap. For h = 100 they span
        // 10 to 60, 36 to 86 and 62 to 112 above baseY: before rounding, the tip stands higher
        // than h.
        double tb = baseY - h * (0.1 + tier * 0.26), tt = tb - h * 0.5;
        double tw = w * (1.0 - tier * 0.22);
        const double pts[] = {x, tt, x + tw / 2, tb, x - tw / 2, tb};
        roundedPolygon(cr, pts, 3, h * 0.04);
    }
}

void forestRow(cairo_t* cr, Rng& rng, double baseY, double minH, double maxH, double gap, Rgb c) {
    // Trees start left of the canvas and continue past its right edge, so the row looks cut from a
    // longer forest. A gap of 56 gives steps of about 39 to 67.
    for (double x = -20; x < kW + 40; x += gap * rng.range(0.7, 1.2)) {
        pine(cr, x, baseY + rng.range(-10, 10), rng.range(minH, maxH));
    }
    // The ground joins the same path as the trees, so one fill paints the row as a single flat
    // silhouette down to the bottom edge.
    cairo_rectangle(cr, 0, baseY - 4, kW, kH - baseY + 4);
    setSource(cr, c);
    cairo_fill(cr);
}

void lightRays(cairo_t* cr, double originX, double spread, int count, double alpha) {
    for (int i = 0; i < count; ++i) {
        // Half of count, not of count - 1, is subtracted, so the fan sits half a spread left of
        // originX: 5 rays around 300 at 120 start at 0, 120, 240, 360 and 480.
        double x = originX + (i - count / 2.0) * spread;
        cairo_move_to(cr, x - 14, -20);
        cairo_line_to(cr, x + 14, -20);
        // Rays widen from 28 at the top to 120 at the bottom, and the i * 40 term makes later ones
        // lean further right, so they fan out.
        cairo_line_to(cr, x + 90 + i * 40, kH * 0.75);
        cairo_line_to(cr, x - 30 + i * 40, kH * 0.75);
        cairo_close_path(cr);
        fill(cr, linearGradient(0, 0, 0, kH * 0.75, {{0.0, kWhite, alpha}, {1.0, kWhite, 0.0}}));
    }
}

void night(cairo_t* cr) {
    sky(cr, {{0.0, rgb255(14, 22, 76)}, {0.55, rgb255(56, 34, 122)}, {1.0, rgb255(30, 14, 68)}});
    softSpot(cr, 160, 420, 380, rgb255(120, 70, 220), 0.22);
    softSpot(cr, 600, 760, 320, rgb255(60, 110, 230), 0.18);
    // The generator is created inside the scene with a fixed seed, so the full picture, the
    // thumbnail and the backdrop place the stars alike. Adding or removing a draw shifts whatever
    // is drawn from it afterwards.
    Rng rng(0x51A5);
    for (int i = 0; i < 150; ++i) {
        // Star centres stop at 0.72 * 1280, about 922, just above 930, the highest point the
        // farthest hills can reach.
        double x = rng.range(0, kW), y = rng.range(0, kH * 0.72), r = rng.range(0.8, 2.4);
        circle(cr, x, y, r);
        setSource(cr, kWhite, rng.range(0.35, 0.95));
        cairo_fill(cr);
    }
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(30, kW - 30), y = rng.range(40, kH * 0.6);
        softSpot(cr, x, y, 18, kWhite, 0.35);
        sparkle(cr, x, y, rng.range(7, 12));
        setSource(cr, kWhite, 0.95);
        cairo_fill(cr);
    }
    // Moon with a soft halo and a few craters.
    softSpot(cr, 560, 230, 230, rgb255(200, 190, 255), 0.3);
    circle(cr, 560, 230, 64);
    // The gradient's inner centre is shifted 20 up and left of the disc's, so the moon looks lit
    // from that side.
    fill(cr, radialGradient(540, 210, 0, 560, 230, 64,
                            {{0.0, rgb255(255, 252, 240)}, {1.0, rgb255(214, 206, 250)}}));
    for (auto [x, y, r] :
         {std::tuple{538.0, 214.0, 12.0}, {582.0, 246.0, 9.0}, {566.0, 200.0, 6.0}}) {
        circle(cr, x, y, r);
        setSource(cr, rgb255(190, 180, 236), 0.6);
        cairo_fill(cr);
    }
    // Farthest ridge first: later ones are lower and darker and cover the foot of the one behind.
    // Their phases differ so that the crests don't run in parallel.
    hills(cr, 990, 60, 0.4, rgb255(70, 44, 140), 0.9);
    hills(cr, 1070, 50, 2.3, rgb255(46, 28, 104), 1.0);
    hills(cr, 1160, 40, 4.1, rgb255(28, 16, 70), 1.0);
}

void sea(cairo_t* cr) {
    sky(cr, {{0.0, rgb255(26, 186, 188)}, {0.5, rgb255(10, 112, 144)}, {1.0, rgb255(6, 44, 82)}});
    lightRays(cr, 300, 120, 5, 0.1);
    Rng rng(0x5EA);
    // Rising bubbles.
    for (int i = 0; i < 34; ++i) {
        double x = rng.range(0, kW), y = rng.range(60, kH * 0.85), r = rng.range(4, 16);
        circle(cr, x, y, r);
        setSource(cr, kWhite, 0.22);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The glint's far side is about 0.75 r from the bubble's centre, so it stays inside the
        // outline.
        circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
        setSource(cr, kWhite, 0.35);
        cairo_fill(cr);
    }
    // Distant fish.
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(60, kW - 60), y = rng.range(420, 860), s = rng.range(14, 24);
        // The tail is drawn on the side opposite to dir, so odd fish face right and even ones
        // left.
        double dir = i % 2 ? 1 : -1;
        ellipse(cr, x, y, s, s * 0.45);
        cairo_move_to(cr, x - dir * s * 0.8, y);
        cairo_line_to(cr, x - dir * s * 1.6, y - s * 0.5);
        cairo_line_to(cr, x - dir * s * 1.6, y + s * 0.5);
        cairo_close_path(cr);
        setSource(cr, rgb255(8, 60, 90), 0.3);
        cairo_fill(cr);
    }
    // Seaweed sways up from the floor.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        double x = 30 + i * 82 + rng.range(-20, 20), h = rng.range(160, 300);
        cairo_move_to(cr, x, kH);
        // Control points 40 to the left and then 40 to the right bend the blade into an S.
        cairo_curve_to(cr, x - 40, kH - h * 0.35, x + 40, kH - h * 0.65, x - 10, kH - h);
        setSource(cr, rgb255(12, 96, 86), 0.75);
        cairo_set_line_width(cr, rng.range(10, 18));
        cairo_stroke(cr);
    }
    // The floor is painted after the seaweed so that it hides the roots.
    hills(cr, 1140, 36, 1.3, rgb255(8, 70, 92), 1.0);
    hills(cr, 1210, 26, 3.7, rgb255(5, 44, 66), 1.0);
}

void dusk(cairo_t* cr) {
    sky(cr, {{0.0, rgb255(255, 168, 80)},
             {0.3, rgb255(244, 104, 90)},
             {0.62, rgb255(148, 50, 112)},
             {1.0, rgb255(52, 18, 62)}});
    // Low sun with a wide glow and a few slats across its lower half.
    softSpot(cr, 360, 760, 420, rgb255(255, 220, 140), 0.45);
    cairo_save(cr);
    circle(cr, 360, 760, 150);
    // The clip confines the gradient and the slats to the sun's disc; the restore below lifts it,
    // or the clouds, birds and mountains would be cut to the disc too.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    fill(cr, linearGradient(0, 610, 0, 910,
                            {{0.0, rgb255(255, 236, 160)}, {1.0, rgb255(255, 140, 100)}}));
    for (int i = 0; i < 5; ++i) {
        // Slats start 28 apart and grow from 6 to 16 high, so the bright gaps narrow towards the
        // bottom; the last one ends at 898, inside the disc's edge at 910.
        cairo_rectangle(cr, 200, 770 + i * 28, 320, 6 + i * 2.5);
        setSource(cr, rgb255(228, 96, 100));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Long soft clouds.
    for (auto [x, y, w] :
         {std::tuple{120.0, 300.0, 260.0}, {520.0, 420.0, 300.0}, {260.0, 560.0, 220.0}}) {
        pill(cr, x - w / 2, y, w, 26);
        setSource(cr, rgb255(255, 200, 170), 0.35);
        cairo_fill(cr);
        pill(cr, x - w * 0.3, y - 14, w * 0.5, 22);
        setSource(cr, rgb255(255, 210, 180), 0.3);
        cairo_fill(cr);
    }
    // Birds.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rng rng(0xD05C);
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(80, 640), y = rng.range(160, 420), s = rng.range(8, 14);
        cairo_move_to(cr, x - s, y - s * 0.4);
        cairo_curve_to(cr, x - s * 0.5, y - s * 0.7, x - s * 0.2, y - s * 0.3, x, y);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.3, x + s * 0.5, y - s * 0.7, x + s, y - s * 0.4);
        setSource(cr, rgb255(90, 30, 70), 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The ridges go on drawing from the generator the birds used, so changing the number of birds
    // also reshapes the mountains.
    mountains(cr, rng, 930, 190, 4, rgb255(176, 72, 122));
    mountains(cr, rng, 1040, 150, 5, rgb255(118, 40, 102));
    mountains(cr, rng, 1160, 110, 6, rgb255(66, 20, 66));
}

void forest(cairo_t* cr) {
    sky(cr, {{0.0, rgb255(104, 206, 128)}, {0.5, rgb255(28, 126, 82)}, {1.0, rgb255(8, 52, 38)}});
    lightRays(cr, 140, 150, 4, 0.09);
    Rng rng(0xF0E5);
    // Nearer rows are lower, darker and taller, with gaps that widen to match the bigger trees;
    // the order matters because each row covers the foot of the previous one.
    forestRow(cr, rng, 940, 120, 210, 56, rgb255(44, 140, 90));
    forestRow(cr, rng, 1060, 160, 260, 80, rgb255(22, 98, 64));
    forestRow(cr, rng, 1190, 200, 320, 110, rgb255(8, 58, 40));
    // Fireflies.
    for (int i = 0; i < 28; ++i) {
        double x = rng.range(20, kW - 20), y = rng.range(300, 1180);
        softSpot(cr, x, y, 16, rgb255(230, 255, 140), 0.5);
        circle(cr, x, y, 2.5);
        setSource(cr, rgb255(250, 255, 200));
        cairo_fill(cr);
    }
}

using SkinFn = void (*)(cairo_t*);
// The index becomes the number in the file names, so reordering this table renames the pictures.
// Its size must match the loop in generateSkins.
const SkinFn kSkins[4] = {night, sea, dusk, forest};

void drawScaled(ArtOutput& out, const std::string& path, double scale,
                const std::function<void(cairo_t*)>& draw) {
    Canvas c(static_cast<int>(kW * scale), static_cast<int>(kH * scale));
    // The scale is set before draw runs, so a scene works in reference units on any canvas size;
    // at 0.5 the canvas is 360 x 640.
    cairo_scale(c.cr(), scale, scale);
    draw(c.cr());
    out.savePng(path, c);
}

void loading(cairo_t* cr) {
    sky(cr, {{0.0, palette::kBlue}, {0.5, rgb255(96, 118, 236)}, {1.0, rgb255(64, 44, 156)}});
    softSpot(cr, kW / 2, 430, 460, kWhite, 0.35);
    lightRays(cr, 360, 110, 6, 0.07);
    // Floating orbs in the ball colours, blurred ones far away and glossy ones near.
    Rng rng(0x10AD);
    for (int i = 0; i < 14; ++i) {
        const Rgb& c = palette::kBalls[i % 4];
        softSpot(cr, rng.range(0, kW), rng.range(0, kH), rng.range(50, 110), c, 0.35);
    }
    // The glossy ones keep to the free sky: beside the logo, between it and the tagline, and
    // under the terms row (the tagline, the bar and the terms sit between 750 and 1150).
    const double orbs[][3] = {{96, 180, 46}, {640, 300, 34},  {628, 640, 52},
                              {96, 610, 38}, {580, 1222, 30}, {150, 1218, 40}};
    // Painted after the blurred orbs so that they lie in front. The colour index starts one
    // further on and wraps, giving 1, 2, 3, 0, 1, 2.
    for (int i = 0; i < 6; ++i) {
        glossySphere(cr, orbs[i][0], orbs[i][1], orbs[i][2], palette::kBalls[(i + 1) % 4], 3);
    }
    cairo_rectangle(cr, 0, 0, kW, kH);
    fill(cr, linearGradient(0, kH * 0.6, 0, kH, {{0.0, kBlack, 0.0}, {1.0, kBlack, 0.35}}));
}

// The letterbox's backdrop: the background at a quarter size, blurred and dimmed, so the bars
// beside the game in a wide window echo it without drawing the eye. Small, as it is only ever
// seen blurred and stretched.
void drawBackdrop(ArtOutput& out, const std::string& path,
                  const std::function<void(cairo_t*)>& draw) {
    constexpr double kScale = 0.25;
    Canvas c(static_cast<int>(kW * kScale), static_cast<int>(kH * kScale));
    cairo_t* cr = c.cr();
    // Save and restore bracket the scale because the dimming rectangle below is measured in canvas
    // pixels. Under the 0.25 scale it would cover just 45 x 80 of the 180 x 320 picture.
    cairo_save(cr);
    cairo_scale(cr, kScale, kScale);
    draw(cr);
    cairo_restore(cr);
    blur(c.surface(), 10);
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    setSource(cr, kBlack, 0.5);
    cairo_fill(cr);
    out.savePng(path, c);
}

}  // namespace

void generateSkins(ArtOutput& out) {
    for (int i = 0; i < 4; ++i) {
        // One lambda pairs the scene with its finishing shade, so the three pictures of a skin
        // can't drift apart.
        auto draw = [i](cairo_t* cr) {
            kSkins[i](cr);
            finish(cr);
        };
        drawScaled(out, "Skins/skin_" + std::to_string(i) + ".png", 1.0, draw);
        drawScaled(out, "skin_" + std::to_string(i) + ".png", 0.5, draw);
        drawBackdrop(out, "Skins/backdrop_" + std::to_string(i) + ".png", draw);
    }
    // The loading screen goes without finish, as it ends with a bottom shade of its own.
    drawScaled(out, "UI/loading_bg.png", 1.0, loading);
}

}  // namespace artgen
