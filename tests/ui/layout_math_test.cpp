// The arithmetic of rows, columns and grids, as tables: where each child goes and how big the
// whole arrangement wants to be.
#include "engine/ui/layout_math.h"

#include <gtest/gtest.h>

#include <vector>

using eng::Rect;
using eng::TextAnchor;
using eng::Vec2;

namespace {

// ASSERT_EQ returns from this helper only, so after a size mismatch the calling test goes on with
// its next case. The size check has to come first, because the loop indexes want by the length of
// got. The name and child number go into each message, as a failure is reported at these lines and
// not at the table row.
void ExpectRects(const std::vector<Rect>& got, const std::vector<Rect>& want, const char* name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << name << " child " << i;
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << name << " child " << i;
        EXPECT_FLOAT_EQ(got[i].w, want[i].w) << name << " child " << i;
        EXPECT_FLOAT_EQ(got[i].h, want[i].h) << name << " child " << i;
    }
}

}  // namespace

TEST(LayoutMath, LinesPlaceChildrenWithPaddingSpacingAndAlignment) {
    // area is the whole rectangle including the padding, and want is measured from its top left
    // corner with y growing downwards.
    struct Case {
        const char* name;
        eng::LineLayout layout;
        Vec2 area;
        std::vector<Vec2> sizes;
        std::vector<Rect> want;
    };
    const eng::RectOffset pad{10, 20, 5, 15};  // left, right, top, bottom
    // Along the line the children form one block; across it each child is aligned by itself. In
    // the centred row the inner room is 180 high, so the 50-high child starts at 5 + 65 = 70 and
    // the 80-high one at 5 + 50 = 55. The overlong row has 200 of children in 120 of room:
    // aligning right would start it at 10 - 80 = -70, so negative free space has to count as zero.
    const std::vector<Case> cases = {
        {"row from the top left",
         {false, {}, 0, TextAnchor::UpperLeft},
         {500, 200},
         {{100, 50}, {60, 80}},
         {{0, 0, 100, 50}, {100, 0, 60, 80}}},
        {"row with padding and spacing",
         {false, pad, 8, TextAnchor::UpperLeft},
         {500, 200},
         {{100, 50}, {60, 80}},
         {{10, 5, 100, 50}, {118, 5, 60, 80}}},
        // Inner room 470 x 180; the block is 168 wide: (470 - 168) / 2 = 151 free on the left.
        {"row centred both ways",
         {false, pad, 8, TextAnchor::MiddleCenter},
         {500, 200},
         {{100, 50}, {60, 80}},
         {{161, 70, 100, 50}, {269, 55, 60, 80}}},
        {"row to the lower right",
         {false, {}, 0, TextAnchor::LowerRight},
         {500, 200},
         {{100, 50}, {60, 80}},
         {{340, 150, 100, 50}, {440, 120, 60, 80}}},
        {"row filling its height",
         {false, pad, 0, TextAnchor::MiddleCenter, true},
         {500, 200},
         {{100, 50}},
         {{195, 5, 100, 180}}},
        {"row longer than its room starts at the padding",
         {false, pad, 0, TextAnchor::UpperRight},
         {150, 100},
         {{100, 20}, {100, 20}},
         {{10, 5, 100, 20}, {110, 5, 100, 20}}},
        {"column with spacing",
         {true, {}, 12, TextAnchor::UpperLeft},
         {300, 600},
         {{200, 100}, {100, 40}, {250, 60}},
         {{0, 0, 200, 100}, {0, 112, 100, 40}, {0, 164, 250, 60}}},
        {"column centred across",
         {true, {}, 0, TextAnchor::UpperCenter},
         {300, 600},
         {{200, 100}, {100, 40}},
         {{50, 0, 200, 100}, {100, 100, 100, 40}}},
        {"column filling its width",
         {true, pad, 0, TextAnchor::UpperCenter, true},
         {300, 600},
         {{100, 40}},
         {{10, 5, 270, 40}}},
        {"no children", {true, pad, 10, TextAnchor::MiddleCenter}, {300, 600}, {}, {}},
    };
    for (const Case& c : cases) {
        // The output gets one slot per child before the call, so the row without children passes
        // an empty vector and expects it back empty.
        std::vector<Rect> out(c.sizes.size());
        eng::ArrangeLine(c.layout, c.area, c.sizes, out);
        ExpectRects(out, c.want, c.name);
    }
}

// Along the line the sizes and the gaps between them add up, across it the largest child counts,
// and padding is added to both. The padded row is 100 + 8 + 60 + 30 = 198 wide and 80 + 20 = 100
// high; the same children as a column give 100 + 30 = 130 by 50 + 8 + 80 + 20 = 158.
TEST(LayoutMath, PreferredLineSizeIsTheBlockPlusPadding) {
    struct Case {
        eng::LineLayout layout;
        std::vector<Vec2> sizes;
        Vec2 want;
    };
    const eng::RectOffset pad{10, 20, 5, 15};
    const Case cases[] = {
        {{false, {}, 0}, {{100, 50}, {60, 80}}, {160, 80}},
        {{false, pad, 8}, {{100, 50}, {60, 80}}, {198, 100}},
        {{true, pad, 8}, {{100, 50}, {60, 80}}, {130, 158}},
        {{true, pad, 8}, {{100, 50}}, {130, 70}},  // one child: no spacing
        {{true, pad, 8}, {}, {30, 20}},
    };
    for (const Case& c : cases) {
        Vec2 got = eng::PreferredLineSize(c.layout, c.sizes);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.sizes.size() << " children";
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.sizes.size() << " children";
    }
}

// A flexible grid takes as many columns as fit, but at least one and no more than it has children.
// A fixed column count is kept even for a single child, while a fixed row count gives up rows it
// cannot fill: 5 children in 2 rows need 3 columns, but 1 child in 3 rows gives 1 x 1. A fixed
// count of 0 works as 1.
TEST(LayoutMath, GridShapeFollowsItsConstraint) {
    using C = eng::GridLayout::Constraint;
    struct Case {
        C constraint;
        int count, constraintCount;
        float width;
        int columns, rows;
    };
    // Cells 100 wide, 10 apart, padding 20 in all: 3 fit in 360 (20 + 100*3 + 20 + 20).
    const Case cases[] = {
        {C::Flexible, 8, 0, 360, 3, 3},       {C::Flexible, 2, 0, 360, 2, 1},
        {C::Flexible, 8, 0, 359, 2, 4},       {C::Flexible, 3, 0, 50, 1, 3},
        {C::FixedColumnCount, 8, 2, 0, 2, 4}, {C::FixedColumnCount, 1, 3, 0, 3, 1},
        {C::FixedRowCount, 8, 2, 0, 4, 2},    {C::FixedRowCount, 5, 2, 0, 3, 2},
        {C::FixedRowCount, 1, 3, 0, 1, 1},    {C::FixedColumnCount, 4, 0, 0, 1, 4},
        {C::Flexible, 0, 0, 360, 0, 0},
    };
    for (const Case& c : cases) {
        eng::GridLayout g;
        g.padding = {20, 20, 20, 20};
        g.cellSize = {100, 80};
        g.spacing = {10, 6};
        g.constraint = c.constraint;
        g.constraintCount = c.constraintCount;
        // Both start at a value no case expects, so an output left unwritten fails, also in the
        // empty grid that wants 0 and 0.
        int columns = -1, rows = -1;
        eng::GridShape(g, c.width, c.count, columns, rows);
        EXPECT_EQ(columns, c.columns) << static_cast<int>(c.constraint) << " " << c.count;
        EXPECT_EQ(rows, c.rows) << static_cast<int>(c.constraint) << " " << c.count;
    }
}

TEST(LayoutMath, GridFillsRowsFromTheTopLeftAndAlignsTheBlock) {
    eng::GridLayout g;
    g.padding = {20, 20, 10, 10};
    g.cellSize = {100, 80};
    g.spacing = {10, 6};
    g.constraint = eng::GridLayout::Constraint::FixedColumnCount;
    // The width would hold three columns, so the third cell drops to the second row, at y = 10 +
    // 80 + 6 = 96, only because of this count.
    g.constraintCount = 2;
    std::vector<Rect> out(3);
    eng::ArrangeGrid(g, {400, 400}, 3, out);
    ExpectRects(out, {{20, 10, 100, 80}, {130, 10, 100, 80}, {20, 96, 100, 80}}, "upper left");

    // The block (210 x 166) centred in the inner room (360 x 380).
    g.alignment = TextAnchor::MiddleCenter;
    // The free room is 150 x 214, half of it on each side: x = 20 + 75 = 95 and y = 10 + 107 =
    // 117. The block is centred as a whole, so the lone cell of the last row stays under the first
    // column.
    eng::ArrangeGrid(g, {400, 400}, 3, out);
    ExpectRects(out, {{95, 117, 100, 80}, {205, 117, 100, 80}, {95, 203, 100, 80}}, "centred");

    // Block plus padding: 210 + 40 wide and 166 + 20 high.
    const Vec2 preferred = eng::PreferredGridSize(g, 400, 3);
    EXPECT_FLOAT_EQ(preferred.x, 250);
    EXPECT_FLOAT_EQ(preferred.y, 186);
    EXPECT_FLOAT_EQ(eng::PreferredGridSize(g, 400, 0).y, 20) << "an empty grid is its padding";
}
