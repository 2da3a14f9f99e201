/*
 * Keeps a text's settings, has them laid out on demand and draws the result as tinted pictures.
 * Changes made through the setters or Fields only mark the layout stale; EnsureLayout rebuilds it
 * when PrepareLayout or layout() next asks. Populate draws whatever runs layout_ holds and does no
 * layout itself, so PrepareLayout has to come first. The runs also keep their pictures between
 * draws, and a rebuild discards them together with the old runs.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

ORB_REGISTER_COMPONENT(Text);

TextAnchor TextAnchorFromName(const std::string& name) {
    // The three short names are aliases for the middle row: "left" gives MiddleLeft, not
    // UpperLeft.
    static constexpr std::pair<const char*, TextAnchor> kNames[] = {
        {"upperLeft", TextAnchor::UpperLeft},       {"upperCenter", TextAnchor::UpperCenter},
        {"upperRight", TextAnchor::UpperRight},     {"middleLeft", TextAnchor::MiddleLeft},
        {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
        {"lowerLeft", TextAnchor::LowerLeft},       {"lowerCenter", TextAnchor::LowerCenter},
        {"lowerRight", TextAnchor::LowerRight},     {"center", TextAnchor::MiddleCenter},
        {"left", TextAnchor::MiddleLeft},           {"right", TextAnchor::MiddleRight},
    };
    for (const auto& [label, anchor] : kNames) {
        if (name == label) return anchor;
    }
    Log::Error("unknown text alignment \"" + name + "\"; using upperLeft");
    return TextAnchor::UpperLeft;
}

Text::Text() {
    raycastTarget = false;
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", text_);
    v.Field("fontSize", settings_.fontSize);
    v.Field("font", fontName_);
    v.Field("alignment", alignmentName_);
    v.Field("richText", settings_.richText);
    v.Field("wrap", settings_.wrap);
    v.Field("lineSpacing", settings_.lineSpacing);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
    // Names back to settings (reading) and settings to names (copying) stay in step.
    settings_.style = FontLibrary::StyleFromName(fontName_);
    settings_.alignment = TextAnchorFromName(alignmentName_);
    // Visiting may have written the fields directly, past the setters, so the layout counts as
    // stale.
    MarkDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // Marked before the hook runs, so an OnTextChanged that asks for layout() already gets the new
    // text.
    MarkDirty();
    OnTextChanged();
}

void Text::SetLetterSpacing(float spacing) {
    if (spacing == settings_.letterSpacing) return;
    settings_.letterSpacing = spacing;
    MarkDirty();
}

void Text::SetFontSize(int size) {
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    MarkDirty();
}

void Text::SetFontStyle(FontStyle style) {
    static const char* const names[] = {"regular", "medium", "bold", "black"};
    settings_.style = style;
    // The name is updated with the enum because Fields derives the enum from the name and would
    // otherwise undo this change. The table is indexed by the value of FontStyle and must keep its
    // order.
    fontName_ = names[static_cast<int>(style)];
    MarkDirty();
}

void Text::SetAlignment(TextAnchor anchor) {
    // Indexed by TextAnchor's value, so both orders must match: MiddleCenter is 4 and finds
    // "middleCenter".
    static const char* const names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                        "middleLeft", "middleCenter", "middleRight",
                                        "lowerLeft",  "lowerCenter",  "lowerRight"};
    settings_.alignment = anchor;
    alignmentName_ = names[static_cast<int>(anchor)];
    MarkDirty();
}

void Text::SetWrap(bool wrap) {
    settings_.wrap = wrap;
    MarkDirty();
}

void Text::SetRichText(bool rich) {
    settings_.richText = rich;
    MarkDirty();
}

// View pixels per canvas unit: the root canvas's scale factor unless that is a world canvas, then
// the rectangle's own mapping, and without either the screen width over 720, so 1440 pixels give
// 2.
float Text::CurrentPixelsPerUnit() const {
    if (Canvas* c = Canvas::RootOf(gameObject()); c && !c->world) return c->scaleFactor();
    if (auto* rt = GetComponent<RectTransform>(); rt && rt->canvas()) return rt->mapping().k;
    return Screen::width() / 720.0f;
}

void Text::EnsureLayout(Vec2 size, float k) {
    // outlineWidth is a public field with no setter to mark it stale, so it is compared here. A
    // rebuild is what drops outline pictures made for the old width.
    if (!dirty_ && size == laidSize_ && k == laidK_ && outlineWidth == laidOutline_) return;
    settings_.pixelsPerUnit = k;
    TextLayout::Build(TextToLayOut(), settings_, size, layout_);
    // An override must work on the result it is handed: the layout still counts as stale here, so
    // calling layout() would build again and recurse. A MarkDirty made here is lost, as dirty_ is
    // cleared below.
    AfterLayout(layout_);
    laidSize_ = size;
    laidK_ = k;
    laidOutline_ = outlineWidth;
    dirty_ = false;
}

const TextLayoutResult& Text::layout() {
    auto* rt = GetComponent<RectTransform>();
    EnsureLayout(rt ? rt->size() : Vec2{0, 0}, CurrentPixelsPerUnit());
    return layout_;
}

float Text::preferredHeight() {
    return layout().height;
}

float Text::preferredWidth() {
    const float k = CurrentPixelsPerUnit();
    if (!widthDirty_ && k == widthK_) return width_;
    // Lays out a copy into a separate result, so layout_ and its pictures stay untouched. The
    // rectangle size can be zero because without wrapping it does not affect the width.
    TextSettings wide = settings_;
    wide.wrap = false;
    wide.pixelsPerUnit = k;
    TextLayoutResult r;
    TextLayout::Build(TextToLayOut(), wide, {0, 0}, r);
    width_ = r.width;
    widthK_ = k;
    widthDirty_ = false;
    return width_;
}

void Text::PrepareLayout(float k) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->laidOutRect();
    EnsureLayout({r.w, r.h}, k);
}

void Text::Populate(UiDrawContext& ctx, const RectTransform& rt) {
    const Rect r = rt.laidOutRect();
    const float k = ctx.canvasPixelsPerUnit();
    const bool grey = greyed();
    // A positive width gives at least one pixel: 0.3 units at scale 1 would round to 0 and vanish.
    const int outlinePx =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * k))) : 0;
    for (TextRun& run : layout_.runs) {
        if (run.text.empty()) continue;  // an inline box: its picture is another widget
        if (!run.texture)
            run.texture = GlyphCache::Get(run.style, run.fallback, run.pixelSize, 0, run.text);
        if (!run.texture) continue;
        const float tw = run.texture->width() / k, th = run.texture->height() / k;
        // Runs count y down from the rectangle's top, while the rectangle has y up. With r.y 100,
        // r.h 50, run.y 10 and th 20 the bottom edge is 120, so the top lies at 140, 10 below 150.
        const Rect local{r.x + run.x, r.y + r.h - run.y - th, tw, th};
        if (outlinePx > 0) {
            if (!run.outline)
                run.outline =
                    GlyphCache::Get(run.style, run.fallback, run.pixelSize, outlinePx, run.text);
            if (run.outline) {
                // The outline goes down before the letters so that they cover its middle, shifted
                // by its thickness to the left and down to surround them.
                const float o = outlinePx / k;
                Rect around{local.x - o, local.y - o, run.outline->width() / k,
                            run.outline->height() / k};
                Color oc = outlineColor;
                // The outline fades with the widget's own alpha.
                oc.a *= color.a;
                if (grey) oc = GreyTint(oc);
                ctx.Quad(run.outline.get(),
                         {0, 0, static_cast<float>(run.outline->width()),
                          static_cast<float>(run.outline->height())},
                         around, oc, false);
            }
        }
        // A colour tag replaces the widget's colour but not its fading: tag alpha 0.8 in a widget
        // at 0.5 draws at 0.4.
        Color tint = run.hasColor
                         ? Color{run.color.r, run.color.g, run.color.b, run.color.a * color.a}
                         : color;
        // Run pictures are white and short-lived: grey is a tint, not a grey copy.
        if (grey) tint = GreyTint(tint);
        ctx.Quad(run.texture.get(),
                 {0, 0, static_cast<float>(run.texture->width()),
                  static_cast<float>(run.texture->height())},
                 local, tint, false);
    }
}

}  // namespace eng
