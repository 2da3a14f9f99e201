// An ARGB32 cairo image surface with its drawing context, owned together.
#pragma once

#include <cairo.h>

namespace artgen {

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Paints another canvas onto this one at (x, y) with the given opacity.
    void paintFrom(const Canvas& other, double x, double y, double alpha = 1.0);

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace artgen
