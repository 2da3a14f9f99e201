#pragma once
// Sizes its own rectangle to what its content prefers: the layout group on the same object
// (the whole block of children plus padding) or, without one, its text. Each axis is either
// left alone or fitted. A scroll view's content with a fitter grows with its list.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

class ContentSizeFitter : public Component {
    ORB_COMPONENT(ContentSizeFitter)
  public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Resizes the rectangle now.
    void SetLayout();
    /// The size the content prefers (zero when there is nothing to ask).
    Vec2 PreferredSize();

    /// Every enabled fitter, in no particular order.
    static const std::vector<ContentSizeFitter*>& All();
};

}  // namespace eng
