// Lists in scroll views: layout groups and fitters on real objects, the mouse wheel going to the
// scroll view under the pointer, the normalized position, scroll bars, and the paged home
// scroller's snapping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/line_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_system.h"
#include "game/ui/home_scroll_rect.h"
#include "support/world_fixture.h"

using eng::GameObject;
using eng::RectTransform;
using eng::Vec2;

namespace {

class ScrollViewTest : public WorldTest {
  protected:
    // Every test gets its own canvas. Wheel and the tests take it as 720 x 1280 units with the
    // centre at (360, 640).
    void SetUp() override {
        WorldTest::SetUp();
        canvas = eng::World::Get().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<eng::Canvas>();
    }
    /// A rectangle of this size; with an image when it should catch the pointer.
    RectTransform* Box(const char* name, GameObject* parent, Vec2 size, bool image = false) {
        // Without a parent the box goes directly under the canvas.
        GameObject* go = eng::World::Get().CreateObject(name, parent ? parent : canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        if (image) go->AddComponent<eng::Image>();
        return rt;
    }
    /// A scroll view at a canvas offset from the centre, its content pinned to the top left.
    eng::ScrollRect* ScrollView(const char* name, Vec2 at, Vec2 view, Vec2 contentSize) {
        // The view carries an image so that the pointer can hit it; the wheel tests depend on
        // that.
        RectTransform* v = Box(name, nullptr, view, true);
        v->anchoredPosition = at;
        auto* scroll = v->gameObject()->AddComponent<eng::ScrollRect>();
        RectTransform* c = Box("Content", v->gameObject(), contentSize);
        // With anchors and pivot in the top left corner, an anchored position of (0, 0) is the
        // unscrolled state. Scrolling down raises y and scrolling right lowers x: a content of
        // 1000 in a view of 400 moves from y 0 to y 600.
        c->anchorMin = c->anchorMax = {0, 1};
        c->pivot = {0, 1};
        scroll->content = c;
        return scroll;
    }
    /// One frame with the wheel turned by notches with the pointer at a canvas point.
    void Wheel(Vec2 at, Vec2 notches) {
        eng::Input::BeginFrame();
        // The pointer is given as fractions of the screen with y counted from the top, whereas
        // canvas points count from the bottom. The point (360, 1200) becomes (0.5, 0.0625), close
        // to the upper edge.
        eng::Input::PointerMove({at.x / 720.0f, 1 - at.y / 1280.0f});
        eng::Input::Scroll(notches);
        Frames(1);
        // Called again after the frame, so that the notches count for this one frame and not for
        // those a test runs next.
        eng::Input::BeginFrame();
    }
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, ColumnPlacesActiveChildrenAndTheFitterGrowsTheContent) {
    eng::ScrollRect* scroll = ScrollView("List", {0, 0}, {600, 400}, {600, 0});
    GameObject* content = scroll->content->gameObject();
    auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
    column->padding = {10, 10, 10, 10};
    column->spacing = 8;
    column->childAlignment = eng::TextAnchor::UpperCenter;
    content->AddComponent<eng::ContentSizeFitter>()->verticalFit =
        eng::ContentSizeFitter::FitMode::PreferredSize;
    // A row that sizes itself to its two boxes (inner fitters run before outer ones).
    RectTransform* row = Box("row", content, {0, 0});
    row->gameObject()->AddComponent<eng::HorizontalLayoutGroup>()->spacing = 4;
    auto* rowFit = row->gameObject()->AddComponent<eng::ContentSizeFitter>();
    rowFit->horizontalFit = rowFit->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = Box("a", row->gameObject(), {50, 30});
    RectTransform* b = Box("b", row->gameObject(), {50, 30});
    std::vector<RectTransform*> items;
    for (const char* name : {"item0", "hidden", "item1"})
        items.push_back(Box(name, content, {200, 120}));
    // Hidden before the first pass. It stays in items as number 1, so items[2] is the second
    // visible one.
    items[1]->gameObject()->SetActive(false);

    // Runs the layout pass directly, without a frame of the world.
    eng::UiSystem::Instance().Build(false);
    EXPECT_FLOAT_EQ(row->size().x, 104);
    EXPECT_FLOAT_EQ(row->size().y, 30);
    EXPECT_FLOAT_EQ(scroll->content->size().y, 10 + 30 + 8 + 120 + 8 + 120 + 10)
        << "the hidden item takes no room";
    // Pivots stay at the centre: each anchored position is the child's centre from the
    // content's top-left corner.
    EXPECT_FLOAT_EQ(row->anchoredPosition.x, 300);
    // The row's top is at the padding of 10 and half its height is 15. item0 follows at 10 + 30 +
    // 8 = 48 and item1 at 48 + 120 + 8 = 176, each with half its height of 120 added to reach the
    // centre.
    EXPECT_FLOAT_EQ(row->anchoredPosition.y, -25);
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition.x, 300);
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition.y, -(48 + 60));
    EXPECT_FLOAT_EQ(items[2]->anchoredPosition.y, -(176 + 60));
    EXPECT_FLOAT_EQ(a->anchoredPosition.x, 25);
    // The first box is 50 wide and the gap 4, so the centre of the second is at 50 + 4 + 25 = 79.
    EXPECT_FLOAT_EQ(b->anchoredPosition.x, 79);

    // Showing the hidden item makes room for it at the next pass.
    items[1]->gameObject()->SetActive(true);
    eng::UiSystem::Instance().Build(false);
    // The shown item pushes the last one down by its height and one gap: 176 + 120 + 8 = 304.
    EXPECT_FLOAT_EQ(items[2]->anchoredPosition.y, -(304 + 60));
    EXPECT_FLOAT_EQ(scroll->content->size().y, 304 + 120 + 10);
}

TEST_F(ScrollViewTest, TheWheelScrollsOnlyTheViewUnderThePointerAndStopsAtTheEdges) {
    // The views are centred at x 180 and 540 and are 300 wide, which leaves a gap from 330 to 390.
    // They reach from y 440 to 840, so the point (360, 1200) used below lies outside both.
    eng::ScrollRect* left = ScrollView("Left", {-180, 0}, {300, 400}, {300, 1000});
    eng::ScrollRect* right = ScrollView("Right", {180, 0}, {300, 400}, {300, 1000});
    left->horizontal = right->horizontal = false;
    const Vec2 overRight{360 + 180, 640};
    struct Step {
        const char* what;
        Vec2 at, notches;
        float rightY, leftY;
    };
    // The steps build on one another, so their order matters: each starts where the one before
    // left both lists. A notch moves 80 units and the end is at 1000 - 400 = 600, so 20 notches,
    // 1600 units, stop there. Both positions are checked at each step, to show that the other view
    // did not move.
    const Step steps[] = {
        {"one notch down shows what is below", overRight, {0, -1}, 80, 0},
        {"a notch up goes back", overRight, {0, 1}, 0, 0},
        {"up at the top stays at the top", overRight, {0, 3}, 0, 0},
        {"many notches stop at the bottom", overRight, {0, -20}, 600, 0},
        {"over the other view", {360 - 180, 640}, {0, -2}, 600, 160},
        {"over neither", {360, 1200}, {0, -2}, 600, 160},
    };
    for (const Step& s : steps) {
        Wheel(s.at, s.notches);
        EXPECT_FLOAT_EQ(right->content->anchoredPosition.y, s.rightY) << s.what;
        EXPECT_FLOAT_EQ(left->content->anchoredPosition.y, s.leftY) << s.what;
    }
}

TEST_F(ScrollViewTest, ASidewaysListTakesTheOrdinaryWheelAndAWidgetInsideStillPassesIt) {
    eng::ScrollRect* list = ScrollView("Shelf", {0, 0}, {600, 300}, {1800, 300});
    list->vertical = false;
    list->scrollSensitivity = 100;
    // An item that catches the pointer but has no wheel handler of its own.
    RectTransform* item = Box("item", list->content->gameObject(), {200, 200}, true);
    item->anchorMin = item->anchorMax = {0, 1};
    item->anchoredPosition = {300, -150};
    // The list cannot move vertically, so the ordinary wheel is turned into sideways movement, 100
    // units for the notch.
    Wheel({360, 640}, {0, -1});
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.x, -100) << "down goes on to the right";
    // Two notches would move 200 units back, but only 100 were scrolled, so the content stops at
    // its start.
    Wheel({360, 640}, {-2, 0});
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.x, 0) << "a sideways wheel, to the left";
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, 0);
}

TEST_F(ScrollViewTest, NormalizedPositionReadsAndMovesTheContent) {
    eng::ScrollRect* scroll = ScrollView("Both", {0, 0}, {300, 400}, {1500, 1000});
    RectTransform* content = scroll->content;
    struct Case {
        Vec2 anchored, normalized;
    };
    // 1200 hidden across, 600 hidden down; y 0 is the top.
    const Case cases[] = {{{0, 0}, {0, 0}},
                          {{-1200, 600}, {1, 1}},
                          {{-300, 300}, {0.25f, 0.5f}},
                          {{-600, 150}, {0.5f, 0.25f}}};
    for (const Case& c : cases) {
        content->anchoredPosition = c.anchored;
        EXPECT_NEAR(scroll->normalizedPosition().x, c.normalized.x, 1e-5f);
        EXPECT_NEAR(scroll->normalizedPosition().y, c.normalized.y, 1e-5f);
        // Moves the content somewhere else first, as otherwise a setter that did nothing would
        // pass.
        content->anchoredPosition = {-17, 33};
        scroll->SetNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->anchoredPosition.x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(content->anchoredPosition.y, c.anchored.y, 1e-3f);
    }
    scroll->SetNormalizedPosition({2, -1});
    EXPECT_NEAR(content->anchoredPosition.x, -1200, 1e-3f) << "clamped to the end";
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << "clamped to the start";

    // Content that fits reads 0 and is not moved.
    content->sizeDelta = {200, 100};
    content->anchoredPosition = {10, -5};
    EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 0}));
    scroll->SetNormalizedPosition({1, 1});
    EXPECT_EQ(content->anchoredPosition, (Vec2{10, -5}));
}

TEST_F(ScrollViewTest, TheScrollBarFollowsTheContentMovesItAndHidesWhenAllFits) {
    eng::ScrollRect* scroll = ScrollView("List", {0, 0}, {300, 400}, {300, 1000});
    scroll->horizontal = false;
    RectTransform* track = Box("bar", scroll->gameObject(), {12, 400}, true);
    // The handle has no size of its own, so its anchors alone decide which part of the track it
    // covers.
    RectTransform* handle = Box("handle", track->gameObject(), {0, 0}, true);
    auto* bar = track->gameObject()->AddComponent<eng::Scrollbar>();
    bar->handleRect = handle;
    scroll->verticalScrollbar = bar;
    Frames(1);
    // The size is the visible share of the content, 400 / 1000.
    EXPECT_FLOAT_EQ(bar->size(), 0.4f);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    EXPECT_FLOAT_EQ(handle->anchorMax.y, 1);

    scroll->content->anchoredPosition = {0, 300};
    Frames(1);
    // Scrolled by 300 of 600. The handle covers 0.4 of the track and leaves 0.6 free; half of that
    // is below it, so it reaches from 0.3 to 0.7. Value 0 is the top of the list, which is why the
    // handle's upper anchor was 1 before.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
    EXPECT_NEAR(handle->anchorMin.y, 0.3f, 1e-5f);
    EXPECT_NEAR(handle->anchorMax.y, 0.7f, 1e-5f);

    bar->SetValue(1);  // as a drag of the handle does
    // Checked without a frame in between: setting the value moves the content at once.
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 600, 1e-3f);

    scroll->content->sizeDelta = {300, 300};
    Frames(1);
    EXPECT_FALSE(track->gameObject()->activeSelf()) << "nothing to scroll: no bar";
    scroll->content->sizeDelta = {300, 900};
    Frames(1);
    // The bar's object is inactive by now, so it is the scroll view that has to switch it on again
    // when the content outgrows the view.
    EXPECT_TRUE(track->gameObject()->activeSelf());
}

// Page p rests at x = -700 * p. A movement of 3 in the last step counts as a flick and turns one
// page from the current one, whereas 2 does not, and the nearest page wins: 1100 / 700 = 1.57 goes
// to page 2. A flick that would leave the first or last page also falls back to the nearest, so
// 2400 / 700 = 3.43 on page 4 goes back to page 3.
TEST(HomeScrollRectPages, PageAfterADragFollowsTheFlickOrTheNearestPage) {
    struct Case {
        const char* what;
        float x, deltaX;
        int page, want;
    };
    const Case cases[] = {
        {"flick left turns one page", -800, -3, 1, 2},
        {"flick right turns one page back", -800, 3, 1, 0},
        {"slow drag: the nearest page", -800, -2, 1, 1},
        {"slow drag past half", -1100, 0, 1, 2},
        {"just short of halfway", -349, 0, 0, 0},
        {"exactly halfway goes to the higher page", -350, 0, 0, 1},
        {"flick left on the last page: the nearest", -2700, -3, 4, 4},
        {"flick left on the last page dragged back past half", -2400, -3, 4, 3},
        {"flick right on the first page: the nearest", -300, 5, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomeScrollRect::PageAfterDrag(c.x, c.deltaX, c.page, 700, 5), c.want) << c.what;
    }
    EXPECT_TRUE(HomeScrollRect::AtAnEnd(0, 700, 5));
    // The last of five pages rests at -4 * 700 = -2800. One unit away from an end no longer counts
    // as being there.
    EXPECT_TRUE(HomeScrollRect::AtAnEnd(-2800, 700, 5));
    EXPECT_FALSE(HomeScrollRect::AtAnEnd(-1, 700, 5));
}

TEST_F(ScrollViewTest, HomeScrollerSnapsInWholeUnitsFiresThePageAndKillsAnOldTurn) {
    RectTransform* view = Box("Pages", nullptr, {700, 900}, true);
    auto* pages = view->gameObject()->AddComponent<HomeScrollRect>();
    // Five pages of 700. Anchors and pivot at the left edge make x 0 the first page.
    RectTransform* content = Box("Content", view->gameObject(), {3500, 900});
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    pages->content = content;
    pages->vertical = false;
    std::vector<int> told;
    pages->onTurnPage = [&told](int p) { told.push_back(p); };
    Frames(1);

    // A flick to the left from page 1.
    pages->m_Page = 1;
    content->anchoredPosition = {-800, 0};
    eng::PointerEventData data;
    data.delta = {-3, 0};
    pages->OnEndDrag(data);
    // The page and the callback change as soon as the drag ends; the content follows over the next
    // frames to 2 * -700 = -1400.
    EXPECT_EQ(pages->Page(), 2);
    EXPECT_EQ(told, std::vector<int>{2});
    EXPECT_FLOAT_EQ(pages->m_AimPos.x, -1400);
    Seconds(0.25f);
    // Read while the turn is still running, so it must lie strictly between start and target.
    const float midway = content->anchoredPosition.x;
    EXPECT_LT(midway, -800);
    EXPECT_GT(midway, -1400);
    EXPECT_FLOAT_EQ(midway, std::round(midway)) << "positions snap to whole units";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1400);
    EXPECT_TRUE(Logged("Page:2"));

    // A drag that ends at the first page's edge does nothing.
    told.clear();
    // Although the movement of -5 would be a flick, the check for an end comes first: the page
    // stays 2 and no one is told, even with the content standing at page 0.
    content->anchoredPosition = {0, 0};
    data.delta = {-5, 0};
    pages->OnEndDrag(data);
    EXPECT_EQ(pages->Page(), 2);
    EXPECT_TRUE(told.empty());

    // A turn still gliding is killed by the next drag's end, which aims afresh.
    pages->TurnToPageWithTween(4);
    EXPECT_EQ(told, std::vector<int>{4});
    // Kept here because the next drag puts a new turn in the scroller, and the old one must still
    // be there to ask.
    auto turn = pages->tween_TurnPage;
    Seconds(0.1f);
    ASSERT_TRUE(turn->IsActive());
    // 1000 / 700 = 1.43, so without a flick the nearest page is 1, although the scroller already
    // counted itself on page 4.
    content->anchoredPosition = {-1000, 0};
    data.delta = {0, 0};
    pages->OnEndDrag(data);
    EXPECT_FALSE(turn->IsActive()) << "the old turn is killed";
    EXPECT_EQ(pages->Page(), 1);
    // Long enough for the new turn to end. If the old one were still running, it would pull the
    // content on towards -2800.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -700);

    // The setter tells the page even when it stays; TurnToPage jumps.
    told.clear();
    pages->SetPage(1);
    pages->TurnToPage(3);
    EXPECT_EQ(told, (std::vector<int>{1, 3}));
    // No frame has run since the jump, so the content must have moved within the call, to 3 *
    // -700.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -2100);

    // A wheel notch down turns to the next page.
    Wheel({360, 640}, {0, -1});
    EXPECT_EQ(pages->Page(), 4);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -2800);
}
