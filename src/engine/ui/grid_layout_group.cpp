/*
 * Hands its fields to ArrangeGrid and PreferredGridSize, which do the layout, as one GridLayout
 * built afresh by Settings on each call.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Enum("constraint", constraint,
           {{"flexible", 0}, {"fixedColumnCount", 1}, {"fixedRowCount", 2}});
    v.Field("constraintCount", constraintCount);
}

// Filled by position, so the order must match GridLayout's members.
GridLayout GridLayoutGroup::Settings() const {
    return {padding, cellSize, spacing, childAlignment, constraint, constraintCount};
}

// Only the number of children is passed on, not their own sizes.
void GridLayoutGroup::Arrange(Vec2 area, std::span<const Vec2> sizes, std::span<Rect> out) {
    ArrangeGrid(Settings(), area, static_cast<int>(sizes.size()), out);
}

Vec2 GridLayoutGroup::Preferred(Vec2 area, std::span<const Vec2> sizes) {
    return PreferredGridSize(Settings(), area.x, static_cast<int>(sizes.size()));
}

}  // namespace eng
