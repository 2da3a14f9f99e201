// Path builders and painting helpers shared by every picture: rounded shapes, stars, gradients,
// blurred drop shadows and glows.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>

#include "canvas.h"
#include "colour.h"

namespace artgen {

inline constexpr double kPi = 3.14159265358979323846;

struct Stop {
    double at;
    Rgb colour;
    double alpha = 1.0;
};

using PathFn = std::function<void(cairo_t*)>;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// A rounded rectangle whose radius is half the shorter side.
void pill(cairo_t* cr, double x, double y, double w, double h);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
/// A closed polygon through `n` points (x0, y0, x1, y1, ...) with corners rounded by `r`.
void roundedPolygon(cairo_t* cr, const double* xy, int n, double r);
/// The open stroke of a tick mark of size `s` centred on (x, y).
void tickMark(cairo_t* cr, double x, double y, double s);
/// A four-pointed sparkle of half-size `s`.
void sparkle(cairo_t* cr, double x, double y, double s);
/// The open strokes of a six-armed snowflake with two pairs of branches per arm.
void snowflake(cairo_t* cr, double cx, double cy, double arm);
/// A star with `points` tips; the first tip points up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);

/// A linear or radial gradient with the given stops; the caller owns the pattern.
cairo_pattern_t* linearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<Stop> stops);
cairo_pattern_t* radialGradient(double cx0, double cy0, double r0, double cx1, double cy1,
                                double r1, std::initializer_list<Stop> stops);
/// Fills the current path with the pattern and destroys the pattern. Keeps the path.
void fillPreserve(cairo_t* cr, cairo_pattern_t* pattern);
/// Fills the current path with the pattern and destroys the pattern.
void fill(cairo_t* cr, cairo_pattern_t* pattern);

/// Box-blurs the whole surface (three passes approximate a gaussian of about `radius`).
void blur(cairo_surface_t* surface, int radius);

/// Paints the shape as a soft shadow under whatever is drawn next.
void dropShadow(Canvas& target, const PathFn& shape, double dx, double dy, int blurRadius,
                Rgb colour, double alpha);
/// Paints the shape as a blurred glow (useful for light sources and bullets).
void glow(Canvas& target, const PathFn& shape, int blurRadius, Rgb colour, double alpha);

/// A glossy sphere lit from the top left: highlight, darker rim, bounce light, thin outline.
void glossySphere(cairo_t* cr, double cx, double cy, double r, Rgb base, double outline);

}  // namespace artgen
