#pragma once
// Layout groups that set their children in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in child order, spacing apart; each child keeps its own length along
// the line and, with controlChildCross, fills the row's height (the column's width).
#include "engine/ui/layout_group.h"

namespace eng {

class LineLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool controlChildCross = false;

    void Fields(FieldVisitor& v) override;

  protected:
    explicit LineLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange(Vec2 area, std::span<const Vec2> sizes, std::span<Rect> out) override;
    Vec2 Preferred(Vec2 area, std::span<const Vec2> sizes) override;

  private:
    LineLayout Settings() const;
    bool vertical_;
};

class HorizontalLayoutGroup : public LineLayoutGroup {
    ORB_COMPONENT(HorizontalLayoutGroup)
  public:
    HorizontalLayoutGroup() : LineLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LineLayoutGroup {
    ORB_COMPONENT(VerticalLayoutGroup)
  public:
    VerticalLayoutGroup() : LineLayoutGroup(true) {}
};

}  // namespace eng
