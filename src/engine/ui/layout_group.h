#pragma once
// The base of the layout groups: a component that places its active children (those with a
// RectTransform) inside its own rectangle, with padding, spacing and an alignment for the block.
// The layout pass runs every group before each UI pass, outer groups first; a child keeps its
// pivot and gets anchors at the group's top-left corner.
#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout_math.h"

namespace eng {

class RectTransform;

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Places the children now.
    void SetLayout();
    /// The size that holds the children exactly (what a content-size fitter asks for).
    Vec2 PreferredSize();

    /// Every enabled group, in no particular order.
    static const std::vector<LayoutGroup*>& All();

  protected:
    /// Fills out with the children's rectangles for an area of this size (top-left origin).
    virtual void Arrange(Vec2 area, std::span<const Vec2> sizes, std::span<Rect> out) = 0;
    virtual Vec2 Preferred(Vec2 area, std::span<const Vec2> sizes) = 0;

  private:
    /// The children taking part and their current sizes, in the scratch lists.
    void Gather();
    std::vector<RectTransform*> children_;
    std::vector<Vec2> sizes_;
    std::vector<Rect> rects_;
};

}  // namespace eng
