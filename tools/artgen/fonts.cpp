/*
 * Tries once, in the constructor, to wrap a font file as a cairo face; a null face_ then steers
 * useBlack to the family lookup. centredTextPath uses whatever face and size the context holds, so
 * useBlack comes first.
 */
#include "fonts.h"

#include <cstdio>

#ifdef ORB_ARTGEN_FREETYPE
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace artgen {

#ifdef ORB_ARTGEN_FREETYPE
namespace {
FT_Library library() {
    // Runs once; a failed start leaves null for good, so later loads go straight to the fallback.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

const cairo_user_data_key_t kFaceKey{};

void releaseFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}
}  // namespace
#endif

Fonts::Fonts(const std::string& blackPath) {
#ifdef ORB_ARTGEN_FREETYPE
    FT_Face ft = nullptr;
    if (library() != nullptr && FT_New_Face(library(), blackPath.c_str(), 0, &ft) == 0) {
        face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
        // The cairo face borrows the FreeType face, so releaseFace closes ft when the last cairo
        // reference goes, which can be after ~Fonts.
        cairo_font_face_set_user_data(face_, &kFaceKey, ft, releaseFace);
        return;
    }
#endif
    std::fprintf(stderr, "orb_artgen: font %s not loaded, using the family \"Roboto\"\n",
                 blackPath.c_str());
}

Fonts::~Fonts() {
    if (face_ != nullptr) cairo_font_face_destroy(face_);
}

void Fonts::useBlack(cairo_t* cr, double size) const {
    if (face_ != nullptr) {
        cairo_set_font_face(cr, face_);
    } else {
        cairo_select_font_face(cr, "Roboto", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void centredTextPath(cairo_t* cr, const std::string& text, double cx, double baseline) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked width, not the advance: with bearing 3, width 40 and cx 48 the pen starts
    // at 25 and the ink spans 28 to 68.
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, baseline);
    cairo_text_path(cr, text.c_str());
}

}  // namespace artgen
