// The title typeface (Roboto Black) for cairo: loaded from its file through FreeType when the
// build has it, otherwise asked for by family name through cairo's own font selection.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

class Fonts {
  public:
    /// `blackPath` is the Roboto Black TrueType file.
    explicit Fonts(const std::string& blackPath);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// Selects the bold title face at `size` pixels on the context.
    void useBlack(cairo_t* cr, double size) const;
    /// True when the face came from the font file rather than from a family lookup.
    bool fromFile() const { return face_ != nullptr; }

  private:
    cairo_font_face_t* face_ = nullptr;
};

/// Adds the text's outline to the current path, centred on (cx, baseline).
void centredTextPath(cairo_t* cr, const std::string& text, double cx, double baseline);

}  // namespace artgen
