/*
 * Builds a text layout for the box, then draws one picture from the glyph cache for each run.
 * Nothing is kept here between calls, so the layout is rebuilt every time.
 */
#include "engine/ui/overlay_text.h"

#include "engine/render/texture.h"
#include "engine/ui/glyph_cache.h"

namespace eng {

void DrawOverlayText(Renderer& renderer, std::string_view text, const Rect& box, int pixelSize,
                     Color color, TextAnchor anchor, bool wrap, FontStyle style) {
    if (text.empty() || pixelSize <= 0) return;
    TextSettings settings;
    settings.style = style;
    settings.fontSize = pixelSize;
    settings.alignment = anchor;
    settings.richText = false;
    settings.wrap = wrap;
    TextLayoutResult layout;
    // The layout receives only the box's size, so run positions are relative to its corner and
    // box.x and box.y are added when drawing.
    TextLayout::Build(text, settings, {box.w, box.h}, layout);
    for (const TextRun& run : layout.runs) {
        auto picture = GlyphCache::Get(run.style, run.fallback, run.pixelSize, 0, run.text);
        // A run without a picture is skipped and the rest are still drawn.
        if (!picture) continue;
        // Drawing at the picture's own size keeps the glyphs unscaled.
        const float w = static_cast<float>(picture->width());
        const float h = static_cast<float>(picture->height());
        renderer.DrawTexture(*picture, {0, 0, w, h}, {box.x + run.x, box.y + run.y, w, h}, 0,
                             color);
    }
}

}  // namespace eng
