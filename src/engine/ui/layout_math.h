#pragma once
// The arithmetic of the layout groups, apart from any object: where children of given sizes go
// in a row, a column or a grid, and how big such an arrangement wants to be. Rectangles here
// are measured from the top-left corner of the group's rectangle, x to the right, y downwards.
#include <span>

#include "engine/scene/math.h"
#include "engine/ui/text_anchor.h"

namespace eng {

/// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

/// The alignment as fractions of the free room: x 0 left .. 1 right, y 0 top .. 1 bottom.
Vec2 AlignmentFraction(TextAnchor alignment);

/// A row (horizontal) or a column (vertical) of children.
struct LineLayout {
    bool vertical = false;
    RectOffset padding;
    float spacing = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Children take the whole height of a row (or the whole width of a column).
    bool controlCrossSize = false;
};

/// Places children of these sizes in an area of this size; out has one rectangle per child.
void ArrangeLine(const LineLayout& layout, Vec2 area, std::span<const Vec2> sizes,
                 std::span<Rect> out);
/// The size that holds the children exactly, padding included.
Vec2 PreferredLineSize(const LineLayout& layout, std::span<const Vec2> sizes);

/// Cells of one size, filled row by row from the top left.
struct GridLayout {
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    RectOffset padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    TextAnchor alignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    /// Columns (or rows) for the fixed constraints; below 1 counts as 1.
    int constraintCount = 2;
};

/// Columns and rows the grid uses for count children in an area this wide.
void GridShape(const GridLayout& layout, float areaWidth, int count, int& columns, int& rows);
void ArrangeGrid(const GridLayout& layout, Vec2 area, int count, std::span<Rect> out);
/// The size that holds count cells; a flexible grid takes its width from areaWidth.
Vec2 PreferredGridSize(const GridLayout& layout, float areaWidth, int count);

}  // namespace eng
