#pragma once
// The fonts of the UI: Roboto in four weights for the game and WenQuanYi Micro Hei for
// characters Roboto lacks (Chinese). Found by path under the system's font folders, with
// settings (or ORB_FONT_DIR / ORB_CJK_FONT) to override. Needs no display: SDL_ttf is started on
// first use.
#include <filesystem>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace eng {

enum class FontStyle { Regular, Medium, Bold, Black };

class FontLibrary {
  public:
    /// The font of a weight at a pixel size; nullptr (logged once) when its file is missing.
    /// outlinePx > 0 gives a font of its own that draws the glyphs' outlines of that width, so
    /// neither loses the glyphs it has already rendered.
    static TTF_Font* Get(FontStyle style, int pixelSize, int outlinePx = 0);
    /// The font for characters the main font lacks; nullptr when missing.
    static TTF_Font* Fallback(int pixelSize, int outlinePx = 0);
    /// The width in pixels of a line of text in an open font (SDL_ttf's measure, remembered per
    /// font and text: layouts measure the same words every pass); -1 when it cannot be measured.
    static int TextWidth(TTF_Font* font, const std::string& text);
    /// Whether the main font of this weight draws the character.
    static bool Has(FontStyle style, int pixelSize, char32_t codepoint);

    /// Folder of the Roboto files (Roboto-Regular.ttf ...).
    static void SetFontDir(std::filesystem::path dir);
    /// File of the fallback font.
    static void SetFallbackFont(std::filesystem::path file);
    static std::filesystem::path FontFile(FontStyle style);
    static std::filesystem::path FallbackFile();
    /// Closes every open font (after a change of folders).
    static void Clear();

    /// Data names: "regular", "medium", "bold", "black".
    static FontStyle StyleFromName(std::string_view name);
};

}  // namespace eng
