/*
 * Builds cairo outlines, paints them with gradients, and composes both into blurred shadows and
 * glossy balls. The outline functions append to the current path and leave the painting to the
 * caller, so several shapes can go into one fill or stroke. A gradient is created for one use:
 * fill and fillPreserve take it over and release it, and they differ in whether the path survives.
 * dropShadow replays a caller's path function on a separate layer, blurs the layer's pixels and
 * composites it onto the target. glossySphere does its own painting and expects an empty current
 * path.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace artgen {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side so that the corner arcs cannot overlap: a 20 x
    // 10 box asked for 8 gets 5, which makes its ends half circles.
    r = std::min({r, w / 2, h / 2});
    // Starting a sub-path stops cairo from drawing a line from the previous current point to the
    // first arc. The arcs then run clockwise from the top right, and cairo joins them with the
    // straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    // The path is a unit circle under a stretched transform. Cairo converts points as they are
    // added, so the shape stays put after the restore, while a later stroke keeps an even width.
    // Neither radius may be zero, as cairo rejects a scale that cannot be inverted.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and steps half a point at a time, outer and inner corners in turn: 5
        // points give 10 corners 36 degrees apart.
        double a = -kPi / 2 + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Takes n corners as x, y pairs. Here r is the length cut from each edge at a corner, not the
// radius of an arc. Neighbouring corners must differ, because the edge lengths are divisors.
void roundedPolygon(cairo_t* cr, const double* xy, int n, double r) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        const double* p = xy + 2 * ((i + n - 1) % n);
        const double* q = xy + 2 * i;
        const double* s = xy + 2 * ((i + 1) % n);
        double l1 = std::hypot(p[0] - q[0], p[1] - q[1]);
        double l2 = std::hypot(s[0] - q[0], s[1] - q[1]);
        // Cutting at most half an edge keeps the cuts from its two ends from crossing.
        double k = std::min({r, l1 / 2, l2 / 2});
        double ax = q[0] + (p[0] - q[0]) * k / l1, ay = q[1] + (p[1] - q[1]) * k / l1;
        double bx = q[0] + (s[0] - q[0]) * k / l2, by = q[1] + (s[1] - q[1]) * k / l2;
        cairo_line_to(cr, ax, ay);
        // A quadratic curve with the corner as its control point, written as the cubic cairo
        // needs. For a corner at (0, 0) cut at (3, 0) and (0, 3), the controls are (1, 0) and (0,
        // 1).
        cairo_curve_to(cr, (ax + 2 * q[0]) / 3, (ay + 2 * q[1]) / 3, (bx + 2 * q[0]) / 3,
                       (by + 2 * q[1]) / 3, bx, by);
    }
    cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double x, double y, double s) {
    // Both controls of each side sit at this small offset from the centre, which pulls the sides
    // inwards and leaves four thin points. A larger factor makes the sparkle fatter.
    const double k = s * 0.12;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + k, y - k, x + k, y - k, x + s, y);
    cairo_curve_to(cr, x + k, y + k, x + k, y + k, x, y + s);
    cairo_curve_to(cr, x - k, y + k, x - k, y + k, x - s, y);
    cairo_curve_to(cr, x - k, y - k, x - k, y - k, x, y - s);
    cairo_close_path(cr);
}

void snowflake(cairo_t* cr, double cx, double cy, double arm) {
    // Six arms 60 degrees apart, the first straight up. These are open lines, so they show when
    // stroked, not when filled.
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3, dx = std::sin(a), dy = -std::cos(a);
        // Points along the arm at distance d, pushed sideways by s.
        auto at = [&](double d, double s) {
            return std::pair{cx + dx * d - dy * s, cy + dy * d + dx * s};
        };
        auto [ex, ey] = at(arm, 0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        // Branch pairs as fractions of the arm: where they start and how far they run. The first
        // starts at 0.45 and ends at 0.77 along, 0.32 to either side, so branches lean forward at
        // 45 degrees.
        for (auto [t, b] : {std::pair{0.45, 0.32}, std::pair{0.7, 0.22}}) {
            auto [bx, by] = at(arm * t, 0);
            for (double side : {-1.0, 1.0}) {
                auto [tx, ty] = at(arm * t + arm * b, side * arm * b);
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, tx, ty);
            }
        }
    }
}

namespace {
void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops) addStop(p, s.at, s.colour, s.alpha);
}
}  // namespace

// The caller owns the returned pattern until fill or fillPreserve releases it. Its coordinates
// follow the transform in force when it is set as the source, so a gradient turns along with a
// rotated drawing.
cairo_pattern_t* linearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    return p;
}

cairo_pattern_t* radialGradient(double cx0, double cy0, double r0, double cx1, double cy1,
                                double r1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    addStops(p, stops);
    return p;
}

void fillPreserve(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so this gives up just the caller's. The
    // pattern must not be used again after the call.
    cairo_pattern_destroy(pattern);
}

void fill(cairo_t* cr, cairo_pattern_t* pattern) {
    fillPreserve(cr, pattern);
    cairo_new_path(cr);
}

namespace {
// One sliding-window pass over `count` samples spaced `step` apart, for every channel; the
// edge samples repeat beyond the ends.
void blurLine(uint8_t* base, int count, int step, int radius, std::vector<uint32_t>& tmp) {
    // Results collect here first, because the sliding sum still needs the unblurred samples behind
    // it.
    tmp.resize(static_cast<size_t>(count));
    const uint32_t window = 2 * static_cast<uint32_t>(radius) + 1;
    const int last = count - 1;
    for (int ch = 0; ch < 4; ++ch) {
        uint8_t* p = base + ch;
        // The window around sample 0 reaches radius places before the start, where the first
        // sample repeats, hence radius + 1 copies of it. There must be at least one sample.
        uint32_t sum = static_cast<uint32_t>(radius + 1) * p[0];
        for (int i = 1; i <= radius; ++i) sum += p[static_cast<size_t>(std::min(i, last)) * step];
        for (int i = 0; i < count; ++i) {
            // Adding half the window rounds to nearest. With radius 1 the samples 0, 90, 0 keep a
            // sum of 90 throughout and become 30, 30, 30. The cost per sample does not grow with
            // the radius.
            tmp[static_cast<size_t>(i)] = (sum + window / 2) / window;
            sum += p[static_cast<size_t>(std::min(i + radius + 1, last)) * step];
            sum -= p[static_cast<size_t>(std::max(i - radius, 0)) * step];
        }
        for (int i = 0; i < count; ++i) {
            p[static_cast<size_t>(i) * step] = static_cast<uint8_t>(tmp[static_cast<size_t>(i)]);
        }
    }
}
}  // namespace

void blur(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    // Cairo must finish pending drawing before the pixels are touched directly, and be told
    // afterwards that they changed. The surface has to be an image with four bytes per pixel.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Three box passes of radius r/sqrt(3) approximate one gaussian of deviation ~r/2.
    const int passRadius = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
    std::vector<uint32_t> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows step by one pixel, columns by the stride, since rows may be padded beyond w * 4
        // bytes.
        for (int y = 0; y < h; ++y)
            blurLine(data + static_cast<size_t>(y) * stride, w, 4, passRadius, tmp);
        for (int x = 0; x < w; ++x)
            blurLine(data + static_cast<size_t>(x) * 4, h, stride, passRadius, tmp);
    }
    cairo_surface_mark_dirty(surface);
}

// Paints at once, so call it before drawing the object that casts the shadow. The function passed
// in must leave its path in place, as that is what gets the colour.
void dropShadow(Canvas& target, const PathFn& shape, double dx, double dy, int blurRadius,
                Rgb colour, double alpha) {
    Canvas layer(target.width(), target.height());
    cairo_t* cr = layer.cr();
    cairo_matrix_t m;
    cairo_get_matrix(target.cr(), &m);
    // With the target's transform the shape lands where the object will be, tilt included. The
    // blur works on pixels, so its radius is not scaled by that transform.
    cairo_set_matrix(cr, &m);
    shape(cr);
    // Filled opaque here; alpha applies once, when the finished layer is composited.
    setSource(cr, colour, 1.0);
    cairo_fill(cr);
    blur(layer.surface(), blurRadius);
    target.paintFrom(layer, dx, dy, alpha);
}

void glow(Canvas& target, const PathFn& shape, int blurRadius, Rgb colour, double alpha) {
    dropShadow(target, shape, 0, 0, blurRadius, colour, alpha);
}

void glossySphere(cairo_t* cr, double cx, double cy, double r, Rgb base, double outline) {
    cairo_save(cr);
    // Body: lit from the top left, deepening towards the lower right.
    circle(cr, cx, cy, r);
    // The outer circle is wide enough for the whole ball: its centre is about 0.14 r off, so the
    // far edge lies 1.14 r away, within 1.2 r.
    fillPreserve(cr, radialGradient(cx - 0.38 * r, cy - 0.42 * r, 0.05 * r, cx - 0.1 * r,
                                    cy - 0.1 * r, 1.2 * r,
                                    {{0.0, lighten(base, 0.45)},
                                     {0.35, lighten(base, 0.12)},
                                     {0.72, base},
                                     {1.0, shade(base, 0.45)}}));
    // The path kept by the fill above becomes the clip, so the lights below cannot spill over the
    // ball's edge. This inner save ends the clip before the outline is drawn.
    cairo_save(cr);
    cairo_clip(cr);
    // Light bounced from below onto the lower right edge.
    circle(cr, cx, cy, r);
    fill(cr, radialGradient(cx + 0.42 * r, cy + 0.55 * r, 0, cx + 0.42 * r, cy + 0.55 * r, 0.6 * r,
                            {{0.0, lighten(base, 0.35), 0.45}, {1.0, lighten(base, 0.35), 0}}));
    // Darker rim.
    circle(cr, cx, cy, r);
    // Clear out to 0.78 r, then darkening to the edge, which leaves the middle of the ball
    // untouched.
    fill(cr, radialGradient(cx, cy, 0.78 * r, cx, cy, r,
                            {{0.0, shade(base, 0.6), 0}, {1.0, shade(base, 0.6), 0.55}}));
    // Soft window highlight, then a small sharp specular point.
    ellipse(cr, cx - 0.3 * r, cy - 0.46 * r, 0.46 * r, 0.26 * r, -0.5);
    fill(cr, linearGradient(cx - 0.5 * r, cy - 0.72 * r, cx - 0.2 * r, cy - 0.2 * r,
                            {{0.0, kWhite, 0.85}, {1.0, kWhite, 0.0}}));
    circle(cr, cx - 0.5 * r, cy - 0.5 * r, 0.11 * r);
    fill(cr, radialGradient(cx - 0.5 * r, cy - 0.5 * r, 0, cx - 0.5 * r, cy - 0.5 * r, 0.11 * r,
                            {{0.0, kWhite, 0.95}, {0.6, kWhite, 0.6}, {1.0, kWhite, 0}}));
    cairo_restore(cr);
    // Thin dark outline.
    if (outline > 0) {
        // Pulled in by half the line width so the stroke ends exactly at r: with r = 34 and an
        // outline of 4 it covers 30 to 34.
        circle(cr, cx, cy, r - outline / 2);
        setSource(cr, shade(base, 0.72));
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// An open path of two strokes for the caller to stroke. With s = 100 it runs from (-36, 2) down to
// (-10, 28) and up to (38, -26) around (x, y).
void tickMark(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - 0.36 * s, y + 0.02 * s);
    cairo_line_to(cr, x - 0.1 * s, y + 0.28 * s);
    cairo_line_to(cr, x + 0.38 * s, y - 0.26 * s);
}

}  // namespace artgen
