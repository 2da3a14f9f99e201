// Rich text: inline boxes, link spans and letter spacing in the engine's layout; the inline
// pictures of LinkImageText, the links of LinkText and the spacing of TextSpacing.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "game/ui/link_image_text.h"
#include "game/ui/link_text.h"
#include "game/ui/text_spacing.h"
#include "game/ui/ui_mgr.h"
#include "ui_fixture.h"

namespace {

// The tag the tests below share: a box 96 wide with no offset. The closing tag matters, because
// ParseTags takes no picture from a tag without one.
const std::string kChip = R"(<quad name="smallchip" width=96 offset=0></quad>)";

// Lays out at font size 48, by default centred in a box 600 wide. A centred line of width w then
// runs from 300 - w/2 to 300 + w/2, so its two edges add up to 600 whatever w is; the centring
// checks rest on that sum.
eng::TextLayoutResult Lay(const std::string& text, eng::Vec2 size = {600, 200},
                          eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter,
                          float spacing = 0) {
    eng::TextSettings st;
    st.fontSize = 48;
    st.alignment = anchor;
    st.letterSpacing = spacing;
    eng::TextLayoutResult out;
    eng::TextLayout::Build(text, st, size, out);
    return out;
}

// The line may open with a box or with text, so the smaller x wins. The layout needs at least one
// run, since front() is read without a check, and the result holds for a single line.
float LineLeft(const eng::TextLayoutResult& r) {
    return r.boxes.empty() ? r.runs.front().x : std::min(r.runs.front().x, r.boxes.front().x);
}
// Looks at runs and not at boxes, so it gives the line's end only when text comes last, as " 120"
// does after the chip.
float LineRight(const eng::TextLayoutResult& r) {
    return r.runs.back().x + r.runs.back().w;
}

}  // namespace

// The chip before an amount: 96 units are kept where the tag stands, the amount follows them
// and the whole line stays centred.
TEST(RichTextLayout, AnInlineBoxKeepsItsWidthAndTheLineStaysCentred) {
    const auto plain = Lay(" 120");
    const auto r = Lay(kChip + " 120");
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_FLOAT_EQ(r.boxes[0].w, 96);
    EXPECT_NEAR(r.runs.back().x, r.boxes[0].x + 96, 0.01f) << "the amount follows the picture";
    // The line grows by the box alone: the characters of the tag add no width.
    EXPECT_NEAR(r.width, plain.width + 96, 0.5f);
    EXPECT_NEAR(LineLeft(r) + LineRight(r), 600, 1.0f) << "centred";
    // Layout y grows downwards from the top, so a baseline inside its line is larger than lineTop
    // and at most lineTop + lineHeight.
    EXPECT_GT(r.boxes[0].baseline, r.boxes[0].lineTop);
    EXPECT_LE(r.boxes[0].baseline, r.boxes[0].lineTop + r.boxes[0].lineHeight);
    EXPECT_EQ(eng::TextLayout::StripTags(kChip + " 120"), " 120");
}

TEST(RichTextLayout, TagsItDoesNotUnderstandStayText) {
    // boxes is the number of pictures kept room for, and shown is the text left once the tags that
    // were understood are gone. In the third case the opening tag stays as text while its closing
    // tag still disappears.
    const struct {
        const char* text;
        size_t boxes;
        const char* shown;
    } cases[] = {
        {R"(<quad name="a" width=12.5 offset=0></quad>x)", 1, "x"},
        {R"(<quad name="a" width=40% offset=0></quad>x)", 1, "x"},  // the "%" is not read
        {R"(<quad name="a"></quad>x)", 0, R"(<quad name="a">x)"},   // no width: plain text
        {R"(<quad name="a" width=-3 offset=0>x)", 0, R"(<quad name="a" width=-3 offset=0>x)"},
        {"<link=x>a</link>", 0, "<link=x>a</link>"},  // an unopened close stays too
        {"<link=2>a</link>b", 0, "ab"},
    };
    for (const auto& c : cases) {
        // A width of 2000 keeps these strings on one line, so wrapping plays no part in the text
        // compared.
        const auto r = Lay(c.text, {2000, 100}, eng::TextAnchor::UpperLeft);
        EXPECT_EQ(r.boxes.size(), c.boxes) << c.text;
        // The layout may cut a string into several runs, so they are joined before the comparison;
        // where the cuts fall does not matter here.
        std::string shown;
        for (const auto& run : r.runs) shown += run.text;
        EXPECT_EQ(shown, c.shown) << c.text;
    }
    // A fraction in the width is kept, not rounded to 12 or 13.
    EXPECT_EQ(Lay(R"(<quad name="a" width=12.5 offset=0></quad>x)").boxes[0].w, 12.5f);
}

TEST(RichTextLayout, ALinkSpanReportsOneRectanglePerLine) {
    // Narrow enough that "alpha beta" wraps after "alpha".
    const auto one = Lay("go <link=0>alpha</link> ok", {2000, 300}, eng::TextAnchor::UpperLeft);
    ASSERT_EQ(one.links.size(), 1u);
    // The word measured on its own is the yardstick for the link's rectangle: it must cover
    // "alpha" and neither "go " nor " ok".
    const float alpha = Lay("alpha", {2000, 300}, eng::TextAnchor::UpperLeft).width;
    EXPECT_NEAR(one.links[0].w, alpha, 1.0f);
    EXPECT_GT(one.links[0].x, 0);

    // The box is sized from the measured word, so it follows the font. The extra 80 units must
    // hold "go " but not " beta" as well: with less room the whole label would move down, and with
    // more it would stay on one line.
    const auto two =
        Lay("go <link=3>alpha beta</link> ok", {alpha + 80, 300}, eng::TextAnchor::UpperLeft);
    ASSERT_EQ(two.links.size(), 2u);
    // Both rectangles carry the number written in the tag, 3, and not their own place in the list.
    EXPECT_EQ(two.links[0].id, 3);
    EXPECT_EQ(two.links[1].id, 3);
    EXPECT_GT(two.links[1].y, two.links[0].y) << "the label wrapped to a new line";
    EXPECT_LT(two.links[1].x, two.links[0].x) << "the new line starts at the left";
}

TEST(RichTextLayout, LetterSpacingMovesEachCharacterByItsIndexInTheLine) {
    const float s = 10;
    const auto plain = Lay("AB\nCDE", {2000, 300}, eng::TextAnchor::UpperLeft);
    const auto spaced = Lay("AB\nCDE", {2000, 300}, eng::TextAnchor::UpperLeft, s);
    // Runs 0 and 1 are A and B, runs 2 to 4 are C, D and E; the line break makes no run. Run 2 is
    // missing from the loop below because it opens a line and has no letter before it.
    ASSERT_EQ(spaced.runs.size(), 5u) << "one run per letter";
    // Within a line each letter starts where the previous one ends, plus the spacing.
    for (size_t i : {1u, 3u, 4u})
        EXPECT_NEAR(spaced.runs[i].x, spaced.runs[i - 1].x + spaced.runs[i - 1].w + s, 0.01f);
    EXPECT_FLOAT_EQ(spaced.runs[2].x, 0) << "a line's first letter does not move";
    // Three letters have two gaps, so CDE grows by 20 while AB grows by 10. The width reported is
    // that of the widest line.
    EXPECT_NEAR(spaced.width, plain.width + 2 * s, 2.0f) << "the widest line, CDE, grows 2 x";
    // Centred text stays centred with the spacing.
    const auto centred = Lay("ABC", {600, 100}, eng::TextAnchor::MiddleCenter, s);
    EXPECT_NEAR(LineLeft(centred) + LineRight(centred), 600, 1.0f);
}

// The widgets' tag patterns: what they take and what stays text.
TEST(RichTextTags, TheQuadPatternAndTheLinkPattern) {
    // The last three members are parallel lists with one entry per tag found, and stay empty where
    // the text must not match. A "%" after a number is accepted and dropped, so 40% reads as 40
    // and .5% as 0.5, but a lone "." is no number. A name may hold a quote, since it runs on to
    // the first quote after which the rest of the tag fits; it may not be empty or hold a line
    // break.
    const struct {
        const char* text;
        std::vector<std::string> names;
        std::vector<float> widths, offsets;
    } quads[] = {
        {R"(a<quad name="x" width=1.5 offset=-2></quad>b)", {"x"}, {1.5f}, {-2}},
        {R"(<quad name="x" width=40% offset=.5%></quad>)", {"x"}, {40}, {0.5f}},
        {R"(<quad name="a" b" width=3 offset=0></quad>)", {"a\" b"}, {3}, {0}},  // shortest fit
        {R"(<quad name="x" width=. offset=0></quad>)", {}, {}, {}},
        {R"(<quad name="" width=3 offset=0></quad>)", {}, {}, {}},
        {R"(<quad name="x" width=3 offset=0>)", {}, {}, {}},
        {"<quad name=\"x\ny\" width=3 offset=0></quad>", {}, {}, {}},
        {R"(<quad name="p" width=1 offset=0></quad><quad name="q" width=2 offset=1></quad>)",
         {"p", "q"},
         {1, 2},
         {0, 1}},
    };
    for (const auto& c : quads) {
        const auto tags = LinkImageText::ParseTags(c.text);
        // Collecting into whole lists makes a missing, extra or misplaced tag fail the comparison.
        // The sample numbers, such as 1.5 and 0.5, are exact in binary, so the floats can be
        // compared for equality.
        std::vector<std::string> names;
        std::vector<float> widths, offsets;
        for (const auto& t : tags) {
            names.push_back(t.name);
            widths.push_back(t.width);
            offsets.push_back(t.offset);
        }
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(widths, c.widths) << c.text;
        EXPECT_EQ(offsets, c.offsets) << c.text;
    }
}

namespace {

// The tests above call the layout directly and need no world; the widgets below need canvases to
// live on, so this fixture makes the managers before each test.
class RichTextTest : public UiTest {
  protected:
    void SetUp() override {
        // Has to come before MakeManagers, which builds on the world and the host prepared here.
        UiTest::SetUp();
        MakeManagers();
    }
    template <class T>
    T* Widget(const char* name, eng::Vec2 size = {600, 120}) {
        // The widget hangs under FullViewCanvas, so ui must already be set. The default width of
        // 600 equals that of Lay, which lets LineLeft and LineRight be used on a widget's layout
        // with the same sum of 600.
        eng::GameObject* go = eng::World::Get().CreateObject(name, ui->FullViewCanvas);
        go->AddComponent<eng::RectTransform>()->sizeDelta = size;
        T* t = go->AddComponent<T>();
        t->SetFontSize(48);
        t->SetAlignment(eng::TextAnchor::MiddleCenter);
        return t;
    }
    static eng::RectTransform* Rect(eng::Image* image) {
        return image->GetComponent<eng::RectTransform>();
    }
};

}  // namespace

TEST_F(RichTextTest, TheChipShowsBeforeTheAmountAtItsWidthAndAspect) {
    auto* text = Widget<LinkImageText>("lb_money");
    text->SetText(kChip + " 120");
    const auto& layout = text->layout();
    ASSERT_EQ(text->poolSize(), 1u);
    eng::Image* chip = text->PooledImage(0);
    ASSERT_NE(chip->sprite(), nullptr) << "UI/smallchip is loaded";
    EXPECT_TRUE(chip->gameObject()->activeSelf());
    const eng::Rect pic = chip->sprite()->rect;
    EXPECT_FLOAT_EQ(Rect(chip)->sizeDelta.x, 96);
    // The tag gives a width and no height; the height comes from the sprite's own proportions. A
    // picture of 50 x 25 would become 96 x 48.
    EXPECT_FLOAT_EQ(Rect(chip)->sizeDelta.y, 96 * pic.h / pic.w);
    // Its left edge is where the box landed (text rectangle: 600 wide, anchored top left).
    const eng::Rect r = Rect(chip)->rect();
    // The position is that of the pivot and r holds the corner relative to it, so their sum is the
    // picture's lower left corner wherever the pivot lies.
    const eng::Vec2 at = Rect(chip)->anchoredPosition;
    EXPECT_NEAR(at.x + r.x, layout.boxes[0].x, 0.01f);
    // The transform counts y upwards and the layout downwards from the top, hence the minus: a
    // bottom edge at -70 stands on a baseline at 70.
    EXPECT_NEAR(-(at.y + r.y), layout.boxes[0].baseline, 0.01f) << "its bottom on the baseline";
    EXPECT_NEAR(LineLeft(layout) + LineRight(layout), 600, 1.0f) << "the line stays centred";
    EXPECT_EQ(text->offsetY, std::vector<float>{0});

    text->SetText(R"(<quad name="smallchip" width=96 offset=12></quad> 120)");
    // Called for its effect, since the result is dropped: the layout is brought up to date before
    // the picture's new position is read.
    text->layout();
    EXPECT_NEAR(-(Rect(chip)->anchoredPosition.y + r.y), layout.boxes[0].baseline - 12, 0.01f)
        << "an offset raises it";
}

TEST_F(RichTextTest, PooledImagesFollowTheTagsInOrder) {
    auto* text = Widget<LinkImageText>("lb_money");
    const std::string cash = R"(<quad name="icon_cash" width=40 offset=0></quad>)";
    text->SetText(kChip + "a" + cash + "b" + kChip);
    // Three tags need three images, even though the first and the last show the same picture.
    ASSERT_EQ(text->poolSize(), 3u);
    text->SetText(cash + " and " + kChip);
    EXPECT_EQ(text->poolSize(), 3u) << "the pool is reused";
    EXPECT_EQ(text->PooledImage(0)->spritePath(), "UI/icon_cash");
    EXPECT_EQ(text->PooledImage(1)->spritePath(), "UI/smallchip");
    // Slot 0 showed the chip at 96 before. A reused image takes both the picture and the width of
    // the tag that now holds its place.
    EXPECT_FLOAT_EQ(Rect(text->PooledImage(0))->sizeDelta.x, 40);
    EXPECT_TRUE(text->PooledImage(0)->gameObject()->activeSelf());
    EXPECT_TRUE(text->PooledImage(1)->gameObject()->activeSelf());
    // The spare image is switched off, not removed, so it is still there for a longer text.
    EXPECT_FALSE(text->PooledImage(2)->gameObject()->activeSelf());

    text->SetText("0.35");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(text->PooledImage(i)->gameObject()->activeSelf()) << i;

    // Slot 0 last held icon_cash, so the first text has to ask for a picture. The second differs
    // by a trailing space and names the same one, so the count stays at 1. The loader is given the
    // bare name from the tag, without the "UI/" that spritePath() shows.
    int asked = 0;
    text->funLoadSprite = [&](const std::string& name) {
        ++asked;
        EXPECT_EQ(name, "smallchip");
        return eng::Image::LoadSprite("UI/icon_star");
    };
    text->SetText(kChip);
    text->SetText(kChip + " ");
    EXPECT_EQ(asked, 1) << "the same picture is not asked for again";
}

TEST_F(RichTextTest, LinksAreColouredUnderlinedAndClickable) {
    auto* text = Widget<LinkText>("lb_terms", {700, 120});
    text->linkTextColor = eng::Color::FromBytes(0x12, 0x34, 0x56, 0xFF);
    text->SetText(
        "Read <a href=terms><AddUnderLineDistance>Terms</a> or <a href=privacy>Privacy</a>");
    // Targets do not appear in the output: each link gets its index in hrefInfos() as its number,
    // and the name is looked up there. The AddUnderLineDistance tag is taken out and survives as a
    // flag on its link.
    EXPECT_EQ(text->outputText(),
              "Read <color=#123456FF><link=0>Terms</link></color> or "
              "<color=#123456FF><link=1>Privacy</link></color>");
    const auto& infos = text->hrefInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_TRUE(infos[0].isAddUnderLineDistance);
    EXPECT_FALSE(infos[1].isAddUnderLineDistance);
    EXPECT_EQ(infos[1].name, "privacy");
    ASSERT_EQ(infos[1].boxes.size(), 1u);

    std::vector<std::string> clicked;
    text->onHrefClick().AddListener([&](const std::string& t) { clicked.push_back(t); });
    // The text sits in the middle of the 720 x 1280 canvas; tap the middle of "Privacy".
    const eng::LinkBox& b = infos[1].boxes[0];
    // The text is 700 x 120, so its left edge is at 360 - 350 = 10 and its top at 640 + 60 = 700.
    // Box y runs down from that top and is subtracted. A box at x 300, y 30, sized 100 x 60, would
    // be tapped at (360, 640).
    Tap(360 - 350 + b.x + b.w / 2, 640 + 60 - (b.y + b.h / 2));
    Tap(360 - 350 + 2, 640);  // "Read": no link
    // The listener receives the link's target, not its label or number, and the tap on "Read" adds
    // no entry.
    EXPECT_EQ(clicked, std::vector<std::string>{"privacy"});

    text->SetNeedUnderLineAndTextColor(false, false);
    // Without the colour the link tags are still written, so the labels keep the spans that clicks
    // depend on.
    EXPECT_EQ(text->outputText(), "Read <link=0>Terms</link> or <link=1>Privacy</link>");
    // Targets hold no space or ">", labels no line break; others stay as they are.
    text->SetText("<a href=x y>z</a> <a href=>z</a> <a href=t>two\nlines</a> <a href=ok>fine</a>");
    // Rejected links use up no number: "fine" is the fourth link in the text but the first valid
    // one, so it gets 0.
    EXPECT_EQ(text->outputText(),
              "<a href=x y>z</a> <a href=>z</a> <a href=t>two\nlines</a> <link=0>fine</link>");
}

TEST_F(RichTextTest, TextSpacingSetsTheSpacingOfTheTextBesideIt) {
    auto* text = Widget<eng::Text>("lb_title");
    auto* spacing = text->gameObject()->AddComponent<TextSpacing>();
    // Adding the component is enough to apply its default of 1; no call to SetSpacing is needed.
    EXPECT_FLOAT_EQ(text->letterSpacing(), 1);
    spacing->SetSpacing(6);
    EXPECT_FLOAT_EQ(text->letterSpacing(), 6);
    spacing->SetEnabled(false);
    // Switching the component off takes its spacing back to 0 and does not leave the 6 behind.
    EXPECT_FLOAT_EQ(text->letterSpacing(), 0);

    eng::GameObject* bare = eng::World::Get().CreateObject("bare", ui->FullViewCanvas);
    bare->AddComponent<TextSpacing>();
    EXPECT_TRUE(Logged("Missing Text component"));
}

// The unwrapped width is kept between passes: every change of what is laid out, or how, gives
// a new one (a width left over from the last text would size its panel wrongly).
TEST_F(RichTextTest, TheUnwrappedWidthFollowsEveryChangeOfTheTextAndItsStyle) {
    auto* text = Widget<eng::Text>("lb_title");
    text->SetText("120");
    const float first = text->preferredWidth();
    ASSERT_GT(first, 0);
    EXPECT_EQ(text->preferredWidth(), first);
    // The steps build on one another and run in this order: each starts from the style the
    // previous one left and has to make the line wider still.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { text->SetText("120000"); }},
        {"size", [&] { text->SetFontSize(64); }},
        {"weight", [&] { text->SetFontStyle(eng::FontStyle::Black); }},
        {"spacing", [&] { text->SetLetterSpacing(8); }},
        {"tags", [&] { text->SetText("<size=90>120000</size>"); }},
    };
    float last = first;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        const float now = text->preferredWidth();
        // Compared with the previous step and not with the first width. A width left over from
        // before the change would equal last and fail this strict test.
        EXPECT_GT(now, last);
        last = now;
    }
    text->SetRichText(false);
    EXPECT_GT(text->preferredWidth(), last) << "the tags are now letters";

    // A link text lays out its own markup: its width follows the text it was given.
    auto* link = Widget<LinkText>("lb_link");
    link->SetText("a");
    const float one = link->preferredWidth();
    link->SetText("a much longer line");
    EXPECT_GT(link->preferredWidth(), one);
}
