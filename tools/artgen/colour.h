// Colour arithmetic for the art generator: mixing, shading towards a deep navy shadow tone,
// relative luminance, and shortcuts for setting cairo sources and gradient stops.
#pragma once

#include <cairo.h>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

/// A colour from 0..255 channel values.
Rgb rgb255(int r, int g, int b);
/// Linear blend: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
/// Towards white by t.
Rgb lighten(Rgb c, double t);
/// Towards the shadow tone (a deep blue-violet) by t; keeps shadows rich instead of grey.
Rgb shade(Rgb c, double t);
/// Towards black by t.
Rgb darken(Rgb c, double t);
/// WCAG relative luminance, 0 (black) .. 1 (white).
double luminance(Rgb c);

void setSource(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

inline const Rgb kWhite{1, 1, 1};
inline const Rgb kBlack{0, 0, 0};
inline const Rgb kInk = {0.09, 0.07, 0.20};  // outlines and text strokes

}  // namespace artgen
