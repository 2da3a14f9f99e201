#pragma once
// A text widget: Roboto in a weight, a size in canvas units, alignment, wrapping, the <size>,
// <color> and <b> tags, an optional outline. The layout is redone only when the text, its style,
// its rectangle or the canvas scale change; run pictures come from the glyph-run cache.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace eng {

class Text : public Graphic {
    ORB_COMPONENT(Text)
  public:
    Text();

    void Fields(FieldVisitor& v) override;
    void Populate(UiDrawContext& context, const RectTransform& rect) override;
    void PrepareLayout(float canvasPixelsPerUnit) override;

    const std::string& text() const { return text_; }
    /// Sets the text; the same text again changes nothing.
    void SetText(std::string text);
    int fontSize() const { return settings_.fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return settings_.style; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor anchor);
    void SetWrap(bool wrap);
    void SetRichText(bool rich);
    float letterSpacing() const { return settings_.letterSpacing; }
    /// Extra room after every character but a line's last, in canvas units.
    void SetLetterSpacing(float spacing);

    /// Outline around the letters (ball numbers): width in canvas units, 0 for none.
    float outlineWidth = 0;
    Color outlineColor = Color::FromBytes(20, 24, 48);

    /// The height the text needs at the rectangle's current width.
    float preferredHeight();
    /// The width of the widest line when not wrapped.
    float preferredWidth();
    /// The layout for the current rectangle (worked out if needed).
    const TextLayoutResult& layout();

  protected:
    /// Subclasses may move runs after the layout, or place things where boxes landed.
    virtual void AfterLayout(TextLayoutResult&) {}
    /// Runs when SetText changed the text.
    virtual void OnTextChanged() {}
    /// What is laid out; by default the text itself (a subclass may rewrite its markup).
    virtual const std::string& TextToLayOut() const { return text_; }
    /// Asks for a new layout before the next drawing.
    void MarkDirty() {
        dirty_ = true;
        widthDirty_ = true;
    }

  private:
    void EnsureLayout(Vec2 size, float k);
    float CurrentPixelsPerUnit() const;

    std::string text_;
    std::string fontName_ = "regular";
    std::string alignmentName_ = "upperLeft";
    TextSettings settings_;
    TextLayoutResult layout_;
    bool dirty_ = true;
    Vec2 laidSize_{-1, -1};
    float laidK_ = -1;
    float laidOutline_ = -1;
    // The unwrapped width, kept until the text or its style changes (layouts ask every pass).
    bool widthDirty_ = true;
    float widthK_ = -1;
    float width_ = 0;
};

TextAnchor TextAnchorFromName(const std::string& name);

}  // namespace eng
