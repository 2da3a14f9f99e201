/*
 * Allocates the surface and its context as a pair, releases them in reverse order, and composites
 * one canvas onto another.
 */
#include "canvas.h"

namespace artgen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::paintFrom(const Canvas& other, double x, double y, double alpha) {
    cairo_save(cr_);
    // With the identity matrix, x and y are surface pixels whatever transform the caller has set.
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, other.surface(), x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

}  // namespace artgen
