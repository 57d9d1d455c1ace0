// Rows, columns and grids placing their own children on every screen shape, the safe area,
// what shrinks when it does not fit and what gives way: through real screen files.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Ui.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x + 0.01f < b.x + b.w && b.x + 0.01f < a.x + a.w && a.y + 0.01f < b.y + b.h && b.y + 0.01f < a.y + a.h;
}
bool inside(const Rect& r, const Rect& in) {
    return r.x >= in.x - 0.01f && r.y >= in.y - 0.01f && r.x + r.w <= in.x + in.w + 0.01f && r.y + r.h <= in.y + in.h + 0.01f;
}

std::string child(const std::string& name, float w, float h, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", )" + extra + R"("components": [{"type": "UiElement", "size": [)" +
           std::to_string(w) + ", " + std::to_string(h) + "]}, {\"type\": \"Image\"}]}";
}

// A canvas at 1280 x 720 reference pixels holding one container that fills the screen. (At
// 1280 x 720, 720 x 1280 and 640 x 1440 a reference pixel is one screen pixel.)
struct LayoutScreen {
    test::EngineFixture f;
    explicit LayoutScreen(const std::string& container, const std::string& children, int w = 1280, int h = 720) {
        f.screens({{"S", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Box", "components": [{"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
              )" + container + R"(], "children": [)" + children + "]}]}]}"}});
        f.start();
        f.engine->ui().setScreenSize(w, h);
    }
    Rect rect(const std::string& name) {
        f.engine->ui().layout();
        return f.object(name).get<UiElement>()->screenRect();
    }
    float scale(const std::string& name) {
        f.engine->ui().layout();
        return f.object(name).get<UiElement>()->screenScale();
    }
};

TEST(Stack, AColumnCentresItsChildrenInOrderAndAHiddenOneTakesNoRoom) {
    LayoutScreen s(R"({"type": "StackLayout", "spacing": 20})",
                   child("A", 200, 100) + "," + child("Hidden", 200, 100, R"("active": false, )") + "," + child("B", 300, 60));
    const Rect a = s.rect("A"), b = s.rect("B");
    EXPECT_FLOAT_EQ(a.x, 540);
    EXPECT_FLOAT_EQ(a.y, (720 - 180) / 2.0f);
    EXPECT_FLOAT_EQ(b.y, a.y + 120);
    EXPECT_FLOAT_EQ(b.x, 490);
    s.f.object("Hidden").setActive(true); // shown again, it takes its place between them
    EXPECT_FLOAT_EQ(s.rect("Hidden").y, a.y - 60 + 120);
    EXPECT_FLOAT_EQ(s.rect("B").y, s.rect("Hidden").y + 120);
}

// A row with no room left shrinks every child by one factor, and their text and corners
// with them (the scale they are laid out at).
TEST(Stack, ARowTooLongForTheScreenShrinksEveryChildAlike) {
    std::string children;
    for (int i = 0; i < 4; ++i) children += (i ? "," : "") + child("B" + std::to_string(i), 180, 72);
    LayoutScreen s(R"({"type": "StackLayout", "direction": "row", "spacing": 20, "padding": [30, 0]})", children, 640, 1440);
    const float k = (640.0f - 60) / (4 * 180 + 3 * 20);
    for (int i = 0; i < 4; ++i) {
        const Rect r = s.rect("B" + std::to_string(i));
        EXPECT_NEAR(r.w, 180 * k, 0.01);
        EXPECT_NEAR(r.h, 72 * k, 0.01);
        EXPECT_NEAR(s.scale("B" + std::to_string(i)), k, 1e-4);
        if (i > 0) {
            EXPECT_FALSE(overlap(r, s.rect("B" + std::to_string(i - 1))));
        }
        EXPECT_TRUE(inside(r, {30, 0, 580, 1440}));
    }
}

// A wrapping row keeps a logo and a button column side by side on a wide screen and puts
// the column under the logo on a tall one.
TEST(Stack, AWrappingRowBreaksOntoANewLineWhenTheScreenIsNarrow) {
    const std::string kids = child("Logo", 620, 360) + "," + child("Column", 330, 560);
    const char* row = R"({"type": "StackLayout", "direction": "row", "wrap": true, "spacing": 50, "lineSpacing": 30})";
    LayoutScreen wide(row, kids, 1280, 720);
    EXPECT_FLOAT_EQ(wide.rect("Logo").x + 620 + 50, wide.rect("Column").x);
    LayoutScreen tall(row, kids, 720, 1280);
    const Rect logo = tall.rect("Logo"), column = tall.rect("Column");
    EXPECT_FLOAT_EQ(column.y, logo.y + logo.h + 30);
    EXPECT_FLOAT_EQ(column.x + column.w / 2, 360);
    EXPECT_FLOAT_EQ(tall.scale("Column"), 1);
}

TEST(Stack, SpreadPutsTheRoomBetweenTheChildren) {
    LayoutScreen s(R"({"type": "StackLayout", "direction": "row", "spread": true, "padding": [24, 0]})",
                   child("Left", 200, 100) + "," + child("Right", 300, 100));
    EXPECT_FLOAT_EQ(s.rect("Left").x, 24);
    EXPECT_FLOAT_EQ(s.rect("Right").x + 300, 1280 - 24);
}

// A panel that fits its content is as large as its children and padding, at the point its
// pivot marks; a child stack that fits its content asks for what its own children need.
TEST(Stack, APanelClosesInOnWhatItHolds) {
    test::EngineFixture f;
    f.screens({{"S", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "Panel", "components": [
        {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-40, -40]},
        {"type": "Image"}, {"type": "StackLayout", "spacing": 10, "padding": [30, 20], "fitContent": true}],
       "children": [
        {"name": "Rim", "components": [{"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                        "size": [0, 8], "ignoreLayout": true}, {"type": "Image"}]},
        {"name": "Title", "components": [{"type": "UiElement", "size": [400, 60]}]},
        {"name": "Row", "components": [{"type": "UiElement", "size": [1, 1]},
                                       {"type": "StackLayout", "direction": "row", "spacing": 20, "fitContent": true}],
         "children": [
           {"name": "Home", "components": [{"type": "UiElement", "size": [200, 70]}, {"type": "Image"}]},
           {"name": "Next", "components": [{"type": "UiElement", "size": [260, 70]}, {"type": "Image"}]}]}]}]}]})"}});
    f.start();
    f.engine->ui().layout();
    auto rect = [&](const char* n) { return f.object(n).get<UiElement>()->screenRect(); };
    const Rect panel = rect("Panel");
    EXPECT_FLOAT_EQ(panel.w, 480 + 60);
    EXPECT_FLOAT_EQ(panel.h, 60 + 10 + 70 + 40);
    EXPECT_FLOAT_EQ(panel.x, (1280 - 540) / 2.0f);
    EXPECT_FLOAT_EQ(panel.y + panel.h, 720) << "the bottom edge stays where the pivot holds it";
    EXPECT_FLOAT_EQ(rect("Row").w, 480);
    EXPECT_FLOAT_EQ(rect("Home").x, panel.x + 30);
    EXPECT_FLOAT_EQ(rect("Next").x + 260, panel.x + panel.w - 30);
    EXPECT_FLOAT_EQ(rect("Rim").w, panel.w) << "laid out by its anchors over the closed-in panel";
    EXPECT_FLOAT_EQ(rect("Rim").y, panel.y);
}

// A column pinned to a corner that fits its content is as large as its children ask, and
// stays in its corner.
TEST(Stack, ACornerColumnIsAsLargeAsItsChildren) {
    test::EngineFixture f;
    f.screens({{"S", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "Column", "components": [
        {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [20, 118], "size": [1, 1]},
        {"type": "StackLayout", "spacing": 8, "fitContent": true}],
       "children": [)" + child("A", 140, 50) + "," + child("B", 140, 50) + "]}]}]}"}});
    f.start();
    f.engine->ui().layout();
    const Rect column = f.object("Column").get<UiElement>()->screenRect();
    EXPECT_FLOAT_EQ(column.x, 20);
    EXPECT_FLOAT_EQ(column.y, 118);
    EXPECT_FLOAT_EQ(column.w, 140);
    EXPECT_FLOAT_EQ(column.h, 108);
    EXPECT_FLOAT_EQ(f.object("B").get<UiElement>()->screenRect().y, 118 + 58);
}

struct GridCase {
    int count, w, h;
};

class Grid : public testing::TestWithParam<GridCase> {};

// Any number of cells, on any shape: all inside the grid's padding, none overlapping, in
// reading order, of one size and the shape asked for.
TEST_P(Grid, ArrangesAnyCountInsideItsRectangle) {
    const auto [count, w, h] = GetParam();
    std::string children;
    for (int i = 0; i < count; ++i) children += (i ? "," : "") + child("C" + std::to_string(i), 1, 1);
    LayoutScreen s(R"({"type": "GridLayout", "cellSize": [150, 112], "spacing": [26, 24], "padding": [20, 20]})", children,
                   w, h);
    const float scale = s.f.engine->ui().scaleFor(*s.f.object("Canvas").get<UiCanvas>());
    const Rect room{20 * scale, 20 * scale, float(w) - 40 * scale, float(h) - 40 * scale};
    std::vector<Rect> cells;
    for (int i = 0; i < count; ++i) cells.push_back(s.rect("C" + std::to_string(i)));
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(inside(cells[size_t(i)], room)) << "cell " << i;
        EXPECT_NEAR(cells[size_t(i)].w / cells[size_t(i)].h, 150.0f / 112.0f, 1e-3);
        EXPECT_FLOAT_EQ(cells[size_t(i)].w, cells[0].w);
        for (int k = 0; k < i; ++k) EXPECT_FALSE(overlap(cells[size_t(i)], cells[size_t(k)])) << i << " and " << k;
        if (i > 0) {
            const Rect& prev = cells[size_t(i - 1)];
            EXPECT_TRUE(cells[size_t(i)].y > prev.y + 1 || (cells[size_t(i)].y == prev.y && cells[size_t(i)].x > prev.x))
                << "cell " << i << " reads after " << i - 1;
        }
    }
    // Large enough to press: no grid of the game's sizes shrinks a cell below half.
    EXPECT_GT(cells[0].w, 150 * scale * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Grid,
                         testing::Values(GridCase{1, 1280, 720}, GridCase{7, 1280, 720}, GridCase{20, 1280, 720},
                                         GridCase{30, 1280, 720}, GridCase{30, 2400, 1080}, GridCase{30, 1024, 768},
                                         GridCase{30, 720, 1280}, GridCase{45, 720, 1280}));

TEST(GridColumns, FillWholeRowsAndFollowTheShapeOfTheScreen) {
    auto columns = [](int count, int w, int h) {
        std::string children;
        for (int i = 0; i < count; ++i) children += (i ? "," : "") + child("C" + std::to_string(i), 1, 1);
        LayoutScreen s(R"({"type": "GridLayout", "cellSize": [150, 112], "spacing": [26, 24]})", children, w, h);
        int n = 0;
        for (int i = 0; i < count; ++i) n += s.rect("C" + std::to_string(i)).y == s.rect("C0").y;
        return n;
    };
    EXPECT_EQ(columns(20, 1280, 720), 5); // four full rows; six columns would fit as well, leaving four gaps
    EXPECT_EQ(columns(30, 1280, 720), 6);
    EXPECT_EQ(columns(30, 720, 1280), 4);
    EXPECT_EQ(columns(2, 1280, 720), 2);
}

TEST(SafeArea, AnElementWithOneKeepsClearOfTheNotchAndTheBars) {
    test::EngineFixture f;
    f.screens({{"S", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "Safe", "components": [{"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                      {"type": "SafeArea"}], "children": [
        {"name": "Corner", "components": [{"type": "UiElement", "anchorMin": [0, 1], "anchorMax": [0, 1],
                                           "pivot": [0, 1], "position": [10, -10], "size": [100, 100]}]}]},
      {"name": "Backdrop", "components": [{"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]}
    ]}]})"}});
    f.start();
    Ui& ui = f.engine->ui();
    ui.setScreenSize(2400, 1080);
    ui.setSafeInsets({110, 0, 0, 40});
    ui.layout();
    const float scale = ui.scaleFor(*f.object("Canvas").get<UiCanvas>());
    const Rect corner = f.object("Corner").get<UiElement>()->screenRect();
    EXPECT_FLOAT_EQ(corner.x, 110 + 10 * scale);
    EXPECT_FLOAT_EQ(corner.y + corner.h, 1080 - 40 - 10 * scale);
    const Rect backdrop = f.object("Backdrop").get<UiElement>()->screenRect();
    EXPECT_FLOAT_EQ(backdrop.w, 2400) << "what has no SafeArea still covers the whole screen";
}

TEST(ShownWith, ABadgeFollowsItsButtonAndALabelGivesWayToIt) {
    test::EngineFixture f;
    f.screens({{"S", R"({"objects": [
      {"name": "Select"}, {"name": "Owned", "active": false}, {"name": "Price"},
      {"name": "Links", "components": [{"type": "ShownWith", "shown": "Owned", "follows": "Select"},
                                       {"type": "ShownWith", "shown": "Price", "follows": "Select", "inverted": true}]}]})"}});
    f.start();
    f.frames(1);
    EXPECT_TRUE(f.object("Owned").activeSelf());
    EXPECT_FALSE(f.object("Price").activeSelf());
    f.object("Select").setActive(false);
    f.frames(1);
    EXPECT_FALSE(f.object("Owned").activeSelf());
    EXPECT_TRUE(f.object("Price").activeSelf());
}

// A title that fits its box shrinks where the box is narrow and is left out below its
// smallest size; other labels keep their size whatever their box.
TEST(LabelFit, ShrinksToItsBoxAndGivesWayBelowItsSmallestSize) {
    const Font font = Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts");
    TextLabel title;
    title.text = "SELECT LEVEL";
    title.fontSize = 46;
    title.bold = true;
    title.fitBox = true;
    title.minFontSize = 28;
    test::EngineFixture f;
    f.screens({{"S", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "Box", "components": [{"type": "UiElement", "size": [600, 70]}]}]}]})"}});
    f.start();
    UiElement& box = *f.object("Box").get<UiElement>();
    f.engine->ui().layout();
    EXPECT_FLOAT_EQ(drawnFontSize(title, box, font), 46);
    box.size = {250, 70};
    f.engine->ui().layout();
    const float fitted = drawnFontSize(title, box, font);
    EXPECT_LT(fitted, 46);
    EXPECT_GE(fitted, 28);
    EXPECT_NEAR(font.measure(title.text, fitted, true).width, 250, 1);
    box.size = {100, 70};
    f.engine->ui().layout();
    EXPECT_EQ(drawnFontSize(title, box, font), 0);
    title.fitBox = false;
    EXPECT_FLOAT_EQ(drawnFontSize(title, box, font), 46);
}

} // namespace
} // namespace np
