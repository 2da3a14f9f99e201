#pragma once
// The base of every visible (or touchable) UI widget: a colour, whether the pointer can hit it,
// and an optional material override (the grey material of disabled widgets).
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/material.h"

namespace eng {

class RectTransform;
class UiDrawContext;

class Graphic : public Component {
  public:
    Color color = Color::White();
    /// Whether the pointer hits it (an invisible widget can still catch touches).
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    /// The material override; nullptr draws with the default.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);
    bool greyed() const { return material_ && material_->greyscale(); }
    void SetAlpha(float a) { color.a = a; }
    /// Multiplies the colour when drawn (a button's pressed and disabled tints).
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;
    /// Emits the widget's drawing for its laid-out rectangle.
    virtual void Populate(UiDrawContext& context, const RectTransform& rect) = 0;
    /// Called by the UI pass before Populate when the canvas scale may have changed.
    virtual void PrepareLayout(float /*canvasPixelsPerUnit*/) {}

  private:
    std::string materialName_;
    std::shared_ptr<Material> material_;
};

}  // namespace eng
