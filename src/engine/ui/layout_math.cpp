/*
 * Computes sizes and positions for lines and grids from plain numbers, keeping no state. The
 * preferred-size functions measure the block of children, and the arranging functions use the same
 * measurement to share out the free room by the alignment. Free room is clamped at zero, so
 * content that is too large starts at the left or top padding and overflows the opposite edge.
 */
#include "engine/ui/layout_math.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The anchors are numbered row by row, three to a row: 7 (lower centre) gives 7 % 3 = 1 and 7 / 3
// = 2, so {0.5, 1}.
Vec2 AlignmentFraction(TextAnchor alignment) {
    const int i = static_cast<int>(alignment);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

namespace {
// Along the line (main) and across it (cross), so one routine serves rows and columns.
float Main(Vec2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Cross(Vec2 v, bool vertical) {
    return vertical ? v.x : v.y;
}
}  // namespace

Vec2 PreferredLineSize(const LineLayout& l, std::span<const Vec2> sizes) {
    float main = 0, cross = 0;
    for (Vec2 s : sizes) {
        main += Main(s, l.vertical);
        cross = std::max(cross, Cross(s, l.vertical));
    }
    // The check also covers an empty list, where size() - 1 would wrap around to a huge unsigned
    // number.
    if (sizes.size() > 1) main += l.spacing * static_cast<float>(sizes.size() - 1);
    if (l.vertical) return {cross + l.padding.horizontal(), main + l.padding.vertical()};
    return {main + l.padding.horizontal(), cross + l.padding.vertical()};
}

void ArrangeLine(const LineLayout& l, Vec2 area, std::span<const Vec2> sizes, std::span<Rect> out) {
    const bool v = l.vertical;
    const Vec2 inner{area.x - l.padding.horizontal(), area.y - l.padding.vertical()};
    const Vec2 start{l.padding.left, l.padding.top};
    const Vec2 align = AlignmentFraction(l.alignment);
    const float alignMain = v ? align.y : align.x, alignCross = v ? align.x : align.y;
    const Vec2 used = PreferredLineSize(l, sizes);
    // The measured size includes padding, which inner has already lost, so it comes off here. With
    // 200 of inner room, 90 used and centre alignment, the first child starts 55 past the padding.
    const float usedMain = Main(used, v) - (v ? l.padding.vertical() : l.padding.horizontal());
    // Free room along the line goes before the first child by the alignment; a line longer
    // than its room starts at the padding and runs over the far edge.
    float pos = Main(start, v) + std::max(0.0f, Main(inner, v) - usedMain) * alignMain;
    const size_t n = std::min(sizes.size(), out.size());
    for (size_t i = 0; i < n; ++i) {
        const float main = Main(sizes[i], v);
        // A child stretched across the line leaves no free room there, so the cross alignment has
        // no effect on it.
        const float cross = l.controlCrossSize ? Cross(inner, v) : Cross(sizes[i], v);
        const float across = Cross(start, v) + std::max(0.0f, Cross(inner, v) - cross) * alignCross;
        out[i] = v ? Rect{across, pos, cross, main} : Rect{pos, across, main, cross};
        pos += main + l.spacing;
    }
}

void GridShape(const GridLayout& g, float areaWidth, int count, int& columns, int& rows) {
    // At least 1, so the divisions below never divide by zero.
    const int fixed = std::max(1, g.constraintCount);
    count = std::max(0, count);
    switch (g.constraint) {
        case GridLayout::Constraint::FixedColumnCount:
            columns = fixed;
            // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
            rows = (count + columns - 1) / columns;
            break;
        case GridLayout::Constraint::FixedRowCount:
            rows = count > 0 ? std::min(fixed, count) : 0;
            columns = rows > 0 ? (count + fixed - 1) / fixed : 0;
            // Cells are filled row by row, so the chosen columns may need fewer rows than were
            // asked for: 5 children with 4 fixed rows get 2 columns, and those fill only 3 rows.
            if (rows > 0) rows = (count + columns - 1) / columns;
            break;
        case GridLayout::Constraint::Flexible: {
            // The last column needs no spacing after it, so one spacing is added to the room
            // before dividing by the step. Cells of 100 with spacing 10 in a room of 320 give 330
            // / 110 = 3 columns. The small 0.001 below keeps a quotient just under a whole number
            // from losing a column.
            const float room = areaWidth - g.padding.horizontal() + g.spacing.x;
            const float step = g.cellSize.x + g.spacing.x;
            columns = step > 0 ? static_cast<int>(std::floor(room / step + 0.001f)) : 1;
            columns = std::max(1, columns);
            rows = (count + columns - 1) / columns;
            break;
        }
    }
    // Fewer children than columns: the grid is only as wide as they are.
    if (g.constraint != GridLayout::Constraint::FixedColumnCount)
        columns = std::min(columns, count);
}

// Counts one gap fewer than cells, so 3 cells of 100 with spacing 10 take 320; no cells take 0
// rather than a negative spacing.
static Vec2 BlockSize(const GridLayout& g, int columns, int rows) {
    auto extent = [](int cells, float cell, float spacing) {
        return cells > 0 ? cells * cell + (cells - 1) * spacing : 0.0f;
    };
    return {extent(columns, g.cellSize.x, g.spacing.x), extent(rows, g.cellSize.y, g.spacing.y)};
}

Vec2 PreferredGridSize(const GridLayout& g, float areaWidth, int count) {
    int columns = 0, rows = 0;
    GridShape(g, areaWidth, count, columns, rows);
    const Vec2 block = BlockSize(g, columns, rows);
    return {block.x + g.padding.horizontal(), block.y + g.padding.vertical()};
}

void ArrangeGrid(const GridLayout& g, Vec2 area, int count, std::span<Rect> out) {
    int columns = 0, rows = 0;
    GridShape(g, area.x, count, columns, rows);
    // Without children a flexible or fixed-row grid has 0 columns, which the remainder and
    // division below could not take.
    if (columns <= 0) return;
    const Vec2 block = BlockSize(g, columns, rows);
    const Vec2 inner{area.x - g.padding.horizontal(), area.y - g.padding.vertical()};
    const Vec2 align = AlignmentFraction(g.alignment);
    // The block is aligned as a whole, so a short last row still begins at the block's left edge.
    const float x0 = g.padding.left + std::max(0.0f, inner.x - block.x) * align.x;
    const float y0 = g.padding.top + std::max(0.0f, inner.y - block.y) * align.y;
    const int n = std::min(count, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        out[static_cast<size_t>(i)] = {x0 + col * (g.cellSize.x + g.spacing.x),
                                       y0 + row * (g.cellSize.y + g.spacing.y), g.cellSize.x,
                                       g.cellSize.y};
    }
}

}  // namespace eng
