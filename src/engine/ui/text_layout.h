#pragma once
// Lays out a text for a rectangle: reads the <size=N>, <color=#RRGGBB[AA]> and <b> tags, picks the
// fallback font for characters the main font lacks, wraps at spaces (and between Chinese
// characters), and places runs of like-styled text by the alignment. Measures with SDL_ttf, so
// it works without a display.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/math.h"
#include "engine/ui/font_library.h"

namespace eng {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    FontStyle style = FontStyle::Regular;
    int fontSize = 32;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    float pixelsPerUnit = 1;  // view pixels per canvas unit the text is rendered for
};

/// A piece of one line in one style and font.
struct TextRun {
    std::string text;
    FontStyle style = FontStyle::Regular;
    bool fallback = false;  // drawn with the fallback font
    int pixelSize = 0;
    bool hasColor = false;  // a <color> tag set it; else the widget's colour applies
    Color color;
    // Canvas units, from the rectangle's top left, y down.
    float x = 0, y = 0, w = 0, h = 0;
    /// Drawn picture, made on first draw (through the glyph-run cache).
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Texture> outline;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    int lineCount = 0;
    float width = 0;   // widest line
    float height = 0;  // all lines
    Vec2 end{};        // where the last line ends (for a caret), rectangle coordinates
};

class TextLayout {
  public:
    /// Lays text out for a rectangle of the given size (canvas units).
    static void Build(std::string_view text, const TextSettings& settings, Vec2 rectSize,
                      TextLayoutResult& out);
    /// The text without its rich-text tags (what is shown).
    static std::string StripTags(std::string_view text);
};

}  // namespace eng
