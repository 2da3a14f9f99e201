// The atlas table is data: a damaged one costs only the shared pages. Every bad entry is
// logged and its picture loads from its own file; the good entries of the same table stay.
#include <string>

#include "engine/render/atlas_pages.h"
#include "support/process_fixture.h"

namespace {

// Takes the log records and the resource directory from its base: `errors`, `logs`, `Logged` and
// `dir` all come from ProcessTest.
class AtlasTableTest : public ProcessTest {};

TEST_F(AtlasTableTest, ABadTableOrEntryIsLoggedAndItsPictureLoadsOnItsOwn) {
    // A good page of 64 x 64 for the rows below, so a row that uses it can only fail on what it
    // says about the pictures.
    const std::string page = R"({"file": "Atlas/arena_0.png", "width": 64, "height": 64})";
    // Each row pairs a damaged table with a part of the message it must cause. The numbers sit
    // just beyond the rule they test: page index 1 when the only page is 0, x 60 plus width 8
    // giving 68 on a page of 64, and 8 + 2147483647, which no 32-bit int holds and which would
    // wrap negative and seem to fit.
    const struct {
        const char* what;
        std::string table;
        const char* line;
    } cases[] = {
        {"not JSON", "{\"pages\": [", "not an atlas table"},
        {"no pictures", R"({"pages": [])" + page + "]}", "not an atlas table"},
        {"pages not a list", R"({"pages": {}, "pictures": {}})", "not an atlas table"},
        {"page outside the resources",
         R"({"pages": [{"file": "../../etc/passwd", "width": 64, "height": 64}],
             "pictures": {"Balls/b": [0, 0, 0, 8, 8]}})",
         "a page without a safe file and size"},
        {"page of no size",
         R"({"pages": [{"file": "Atlas/a.png", "width": 0, "height": 64}],
             "pictures": {"Balls/b": [0, 0, 0, 8, 8]}})",
         "a page without a safe file and size"},
        {"no such page",
         R"({"pages": [)" + page + R"(], "pictures": {"Balls/b": [1, 0, 0, 8, 8]}})",
         "\"Balls/b\" is not [page, x, y, w, h] inside a page"},
        {"past the page's edge",
         R"({"pages": [)" + page + R"(], "pictures": {"Balls/b": [0, 60, 0, 8, 8]}})",
         "\"Balls/b\" is not [page, x, y, w, h] inside a page"},
        {"negative place",
         R"({"pages": [)" + page + R"(], "pictures": {"Balls/b": [0, -1, 0, 8, 8]}})",
         "\"Balls/b\" is not [page, x, y, w, h] inside a page"},
        {"huge size overflowing the sum",
         R"({"pages": [)" + page + R"(], "pictures": {"Balls/b": [0, 8, 0, 2147483647, 8]}})",
         "\"Balls/b\" is not [page, x, y, w, h] inside a page"},
        {"not numbers",
         R"({"pages": [)" + page + R"(], "pictures": {"Balls/b": [0, "x", 0, 8, 8]}})",
         "\"Balls/b\" is not [page, x, y, w, h] inside a page"},
        {"too short", R"({"pages": [)" + page + R"(], "pictures": {"Balls/b": [0, 0, 0]}})",
         "\"Balls/b\" is not [page, x, y, w, h] inside a page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, otherwise the last check in the loop would be satisfied by an
        // error from the row before.
        errors.clear();
        eng::AtlasPages pages(c.table);
        EXPECT_EQ(pages.pictures(), 0u);
        // Null is the answer that sends a caller to the picture's own file, so a damaged table has
        // to give it without throwing.
        EXPECT_EQ(pages.Find("Balls/b"), nullptr);
        EXPECT_TRUE(Logged(c.line)) << "expected a line with: " << c.line;
        EXPECT_FALSE(errors.empty());
    }
}

TEST_F(AtlasTableTest, GoodEntriesOfATableWithABadOneStay) {
    // The two entries differ only in width: 8 fits the page of 64, 80 does not. One picture must
    // be left, and the message must name the bad one.
    eng::AtlasPages pages(R"({"pages": [{"file": "Atlas/arena_0.png", "width": 64, "height": 64}],
        "pictures": {"Balls/good": [0, 0, 0, 8, 8], "Balls/bad": [0, 0, 0, 80, 8]}})");
    EXPECT_EQ(pages.pictures(), 1u);
    EXPECT_TRUE(Logged("\"Balls/bad\" is not [page, x, y, w, h] inside a page"));
}

TEST_F(AtlasTableTest, APageThatCannotBeReadSendsItsPicturesToTheirOwnFiles) {
    // Resources now come from the test's own directory, where no Atlas/gone.png is written. Both
    // entries fit the declared 64 x 64, so the table itself passes and only reading the page can
    // fail.
    UseResources(dir());
    eng::AtlasPages pages(R"({"pages": [{"file": "Atlas/gone.png", "width": 64, "height": 64}],
        "pictures": {"Balls/a": [0, 0, 0, 8, 8], "Balls/b": [0, 8, 0, 8, 8]}})");
    EXPECT_EQ(pages.Find("Balls/a"), nullptr);
    EXPECT_TRUE(Logged("atlas page Atlas/gone.png is missing or not of its size"));
    // Asked once: the page is not read again for its other pictures.
    logs.clear();
    EXPECT_EQ(pages.Find("Balls/b"), nullptr);
    EXPECT_FALSE(Logged("atlas page"));
}

}  // namespace
