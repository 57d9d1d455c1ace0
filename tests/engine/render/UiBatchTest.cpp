// How the UI list is grouped into draws: rects then text per run, a new run where a rect
// would cover earlier text or a draw has no texture unit left, and each item's look carried
// in its vertices. The glyph sheets are real (an offscreen GL context); pictures are names
// the batch only tells apart.
#include "engine/render/RenderError.h"
#include "engine/render/UiBatch.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace np {
namespace {

// Builds rects and texts by hand, puts them through UiBatch::build and compares the draws and
// vertices that come out. The suite opens a window, loads a font and then makes the glyph atlas
// from it, once for all tests and held in statics; when that throws a RenderError the tests are
// skipped. The tests share one batch too, so a reference from build() shows whatever was built
// last. One test checks a table of item lists against the draws expected, the other reads the
// vertices themselves.
UiRect rect(float x, float y, float w, float h, std::uint32_t picture = 0) {
    UiRect r;
    r.x = x, r.y = y, r.w = w, r.h = h;
    r.texture = TextureId{picture};
    return r;
}

UiText text(float x, float y, const char* s, float size = 20) {
    UiText t;
    t.x = x, t.y = y;
    t.text = s;
    t.size = size;
    return t;
}

// Id 0 stays 0 for no picture, while id 7 becomes 1007. The offset makes a raw id that was never
// mapped differ from the name expected.
GLuint pictureName(TextureId id) { return id ? 1000 + id.value : 0; }

class UiBatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        // It lives to the end of this function, so the font and atlas allocations below are left
        // out of the leak report as well.
        __lsan::ScopedDisabler driverAllocations;  // what Mesa keeps from context creation
#endif
        try {
            window_.emplace(Window::open("ui batch test", 64, 64, WindowMode::Offscreen));
            font_.emplace(Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts"));
            // Filled last, so an empty atlas_ stands for a failure at any of the three steps;
            // SetUp relies on that.
            atlas_.emplace(*font_);
        } catch (const RenderError& e) {
            skipReason_ = e.what();
        }
    }
    static void TearDownTestSuite() {
        // The glyph sheets belong to the window's GL context, so they must go while it still
        // exists.
        atlas_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!atlas_) GTEST_SKIP() << "no GL context: " << skipReason_;
    }
    static const UiBatch& build(const std::vector<UiItem>& items, int textUnits = kUiTextUnits,
                                int pictureUnits = kUiPictureUnits) {
        batch_.build(items, *font_, *atlas_, pictureName, textUnits, pictureUnits);
        return batch_;
    }

    static inline std::optional<Window> window_;
    static inline std::optional<Font> font_;
    static inline std::optional<TextAtlas> atlas_;
    static inline UiBatch batch_;
    static inline std::string skipReason_;
};

struct Draw {
    UiLayer layer;
    int textures;
    friend bool operator==(const Draw&, const Draw&) = default;
};

std::ostream& operator<<(std::ostream& os, const Draw& d) {
    // Looked up by the layer's numeric value, so the names must keep the order of UiLayer.
    const char* names[] = {"rects", "pictures", "text"};
    return os << names[static_cast<int>(d.layer)] << "/" << d.textures;
}

TEST_F(UiBatchTest, ItemsShareDrawsWhereTheOrderAndTheTextureUnitsAllow) {
    // Unturned it would cover only y 0..20 and miss the label at (62, 50), so that case passes
    // only if the turned outline is tested.
    UiRect turned = rect(0, 0, 140, 20);
    turned.angle = 1.5707963f;  // upright about its middle: x 60..80, y -60..80
    UiRect rounded = rect(0, 0, 100, 40);
    rounded.cornerRadius = 10;
    UiRect emptyFill = rect(0, 0, 100, 40);
    emptyFill.fillMode = FillMode::Horizontal;
    emptyFill.fill = 0;
    UiText clear = text(0, 0, "GO");
    clear.colour.a = 0;
    struct Case {
        const char* name;
        std::vector<UiItem> items;
        std::vector<Draw> draws;
        int textUnits = kUiTextUnits, pictureUnits = kUiPictureUnits;
    };
    // Cases without limits of their own use the full unit counts. In the glyph sheet case, sizes
    // 12 and 14 fill both units, so 16 opens a second run; the last text, size 12 again, stays in
    // that run and takes its second unit, hence two draws of two sheets. In the picture case the
    // plain rect joins the picture draw without taking a unit.
    const Case cases[] = {
        {"a panel and its label: the rects, then the text",
         {rect(0, 0, 100, 40), text(10, 10, "GO"), rect(200, 0, 100, 40), text(210, 10, "STOP")},
         {{UiLayer::Rects, 0}, {UiLayer::Text, 1}}},
        {"a panel over an earlier label draws after it",
         {text(10, 10, "GO"), rect(0, 0, 100, 40), text(10, 10, "R")},
         {{UiLayer::Text, 1}, {UiLayer::Rects, 0}, {UiLayer::Text, 1}}},
        {"a panel beside an earlier label joins its run",
         {text(10, 10, "GO"), rect(200, 0, 100, 40)}, {{UiLayer::Rects, 0}, {UiLayer::Text, 1}}},
        {"a turned panel covers where it is turned to", {text(62, 50, "GO"), turned},
         {{UiLayer::Text, 1}, {UiLayer::Rects, 0}}},
        {"a rounded panel's corners and inside in one draw", {rounded}, {{UiLayer::Rects, 0}}},
        {"a picture takes a unit once, however often it shows",
         {rect(0, 0, 10, 10, 1), rect(20, 0, 10, 10, 2), rect(40, 0, 10, 10, 1), rect(60, 0, 10, 10)},
         {{UiLayer::Pictures, 2}}},
        {"one picture more than the units: the next run",
         {rect(0, 0, 10, 10, 1), rect(20, 0, 10, 10, 2), rect(40, 0, 10, 10, 3)},
         {{UiLayer::Pictures, 2}, {UiLayer::Pictures, 1}}, kUiTextUnits, 2},
        {"one glyph sheet more than the units: the next run",
         {text(0, 0, "A", 12), text(0, 20, "B", 14), text(0, 40, "C", 16), text(0, 60, "D", 12)},
         {{UiLayer::Text, 2}, {UiLayer::Text, 2}}, 2},
        {"what shows nothing draws nothing",
         {rect(0, 0, 0, 40), emptyFill, text(0, 0, ""), text(0, 0, "   "), clear}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UiBatch& batch = build(c.items, c.textUnits, c.pictureUnits);
        std::vector<Draw> draws;
        int next = 0;
        for (const UiDraw& d : batch.draws()) {
            draws.push_back({d.layer, d.textureCount});
            EXPECT_EQ(d.first, next) << "draws follow one another through the vertices";
            EXPECT_GT(d.count, 0);
            // A quad is two triangles of three vertices each, so a draw holds whole quads only.
            EXPECT_EQ(d.count % 6, 0);
            next = d.first + d.count;
        }
        // With the check on first above, this shows that the draws cover all vertices without gap
        // or overlap; for an empty list both sides are 0.
        EXPECT_EQ(next, static_cast<int>(batch.vertices().size()));
        EXPECT_EQ(draws, c.draws);
    }
}

TEST_F(UiBatchTest, EveryVertexCarriesItsItemsLook) {
    UiRect bar = rect(10, 20, 200, 30, 7);
    bar.colour = {0.2f, 0.4f, 0.6f, 0.8f};
    bar.fillMode = FillMode::Vertical;
    bar.fill = 1.5f;  // clamped
    bar.cornerRadius = 40;  // at most half the shorter side
    UiText label = text(0, 100, "GO");
    label.colour = {1, 0, 0, 1};
    // The picture 9 rect comes first so that the bar lands in the second slot and its vertices are
    // 6 to 11, which tells a real slot number from a default 0.
    const UiBatch& batch = build({rect(300, 0, 10, 10, 9), bar, label});
    ASSERT_EQ(batch.draws().size(), 2u);
    const std::vector<UiVertex>& v = batch.vertices();
    ASSERT_EQ(batch.draws()[0].count, 12);
    for (int i = 6; i < 12; ++i) {
        EXPECT_EQ(v[i].colour, bar.colour);
        EXPECT_EQ(v[i].size, glm::vec2(200, 30));
        // The radius 40 is cut to 15, half of the height 30, and the fill 1.5 to 1. The last
        // number is 1, the slot where picture 7 is found below.
        EXPECT_EQ(v[i].shape, glm::vec4(15, 1, static_cast<float>(FillMode::Vertical), 1));
    }
    EXPECT_EQ(batch.draws()[0].textures[1], pictureName(TextureId{7}));
    for (int i = batch.draws()[1].first; i < static_cast<int>(v.size()); ++i) {
        EXPECT_EQ(v[i].colour, label.colour);
        EXPECT_EQ(v[i].shape.w, 0);
    }
}

} // namespace
} // namespace np
