/*
 * Paints or clears the path the caller has built on the context. Each call uses that path up, so
 * an icon is made of successive layers and a cut-out affects only those painted before it.
 */
#include "icon_paint.h"

#include "colour.h"

namespace artgen::icon {

void stroke(cairo_t* cr, double width) {
    setSource(cr, kWhite);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void solid(cairo_t* cr) {
    setSource(cr, kWhite);
    cairo_fill(cr);
}

// The operator is changed inside save and restore, so later fills paint normally again.
void punch(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void punchStroke(cairo_t* cr, double width) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The line is built twice because the first stroke consumes it. The cleared band is 26 wide and
// the bar 10, leaving 8 clear on each side.
void crossOut(cairo_t* cr) {
    cairo_move_to(cr, 14, 14);
    cairo_line_to(cr, 82, 82);
    punchStroke(cr, kStroke * 2.6);
    cairo_move_to(cr, 14, 14);
    cairo_line_to(cr, 82, 82);
    stroke(cr);
}

}  // namespace artgen::icon
