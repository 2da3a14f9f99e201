/*
 * Blends work on the channels as given; only luminance converts them to linear light first, and
 * the cairo helpers pass them straight on.
 */
#include "colour.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
const Rgb kShadowTone{0.08, 0.04, 0.22};

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Undoes the sRGB curve, which is linear near black and a power law above.
double linearChannel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

Rgb rgb255(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

// Clamping each channel keeps a t outside 0..1 in range: going from 0.5 to 1 with t = 2 computes
// 1.5 and returns 1.
Rgb mix(Rgb a, Rgb b, double t) {
    return {clamp01(a.r + (b.r - a.r) * t), clamp01(a.g + (b.g - a.g) * t),
            clamp01(a.b + (b.b - a.b) * t)};
}

Rgb lighten(Rgb c, double t) {
    return mix(c, kWhite, t);
}
Rgb shade(Rgb c, double t) {
    return mix(c, kShadowTone, t);
}
Rgb darken(Rgb c, double t) {
    return mix(c, kBlack, t);
}

double luminance(Rgb c) {
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

void setSource(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

}  // namespace artgen
