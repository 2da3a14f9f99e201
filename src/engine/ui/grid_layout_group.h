#pragma once
// A layout group that sets its children in cells of one size, row by row from the top left;
// the number of columns follows the width (flexible) or is fixed by a column or row count.
#include "engine/ui/layout_group.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
    ORB_COMPONENT(GridLayoutGroup)
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    GridLayout::Constraint constraint = GridLayout::Constraint::Flexible;
    int constraintCount = 2;

    void Fields(FieldVisitor& v) override;

  protected:
    void Arrange(Vec2 area, std::span<const Vec2> sizes, std::span<Rect> out) override;
    Vec2 Preferred(Vec2 area, std::span<const Vec2> sizes) override;

  private:
    GridLayout Settings() const;
};

}  // namespace eng
