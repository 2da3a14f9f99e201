// The strokes and fills every 96 x 96 glyph icon is painted with: white, one stroke weight,
// round ends, and cut-outs that clear what is drawn below.
#pragma once

#include <cairo.h>

namespace artgen::icon {

inline constexpr int kSize = 96;
inline constexpr double kStroke = 10;

/// Strokes the current path in white, `width` wide, with round ends and joins.
void stroke(cairo_t* cr, double width = kStroke);
/// Fills the current path in white.
void solid(cairo_t* cr);
/// Cuts the current path out of what is drawn so far.
void punch(cairo_t* cr);
/// Cuts a stroke of the current path out of what is drawn so far.
void punchStroke(cairo_t* cr, double width);
/// The crossing-out of an "off" icon: a diagonal bar with a clear gap on each side.
void crossOut(cairo_t* cr);

}  // namespace artgen::icon
