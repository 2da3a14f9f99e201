#pragma once
// Lays out a text for a rectangle: reads the <size=N>, <color=#RRGGBB[AA]> and <b> tags, picks the
// fallback font for characters the main font lacks, wraps at spaces (and between Chinese
// characters), and places runs of like-styled text by the alignment. Measures with SDL_ttf, so
// it works without a display.
//
// Rich-text extras: <quad ... width=W ...></quad> reserves W units in the line for a picture
// (an inline box, reported where it landed); <link=N>...</link> marks a span whose rectangles
// are reported (one per line it covers); letter spacing puts extra room after every character.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/math.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text_anchor.h"

namespace eng {

class Texture;

struct TextSettings {
    FontStyle style = FontStyle::Regular;
    int fontSize = 32;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    float letterSpacing = 0;  // canvas units after each character but a line's last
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
    int link = -1;  // the <link=N> span it belongs to, -1 for none
    int box = -1;   // an inline box (index into boxes): no text, only its width
    // Canvas units, from the rectangle's top left, y down.
    float x = 0, y = 0, w = 0, h = 0;
    /// Drawn picture, made on first draw (through the glyph-run cache).
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Texture> outline;
};

/// Where an inline box (a <quad> tag) landed, rectangle coordinates (top left, y down).
struct InlineBox {
    float x = 0, w = 0;
    float lineTop = 0, lineHeight = 0;
    float baseline = 0;  // y of its line's baseline
};

/// One rectangle of a <link=N> span on one line, rectangle coordinates (top left, y down).
struct LinkBox {
    int id = -1;
    float x = 0, y = 0, w = 0, h = 0;
    float baseline = 0;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    std::vector<InlineBox> boxes;  // in the order of the tags
    std::vector<LinkBox> links;    // in reading order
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
