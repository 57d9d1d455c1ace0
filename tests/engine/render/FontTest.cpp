// Text metrics without a GL context: what the UI layout code relies on in headless runs.
#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace np {
namespace {

// Checks text measuring, glyph placement, sheet baking and UTF-8 decoding by their returned values
// alone. The fixture's tests share one Font, loaded once before the first of them and deleted
// after the last, so none may leave it in a state another would notice. The missing-file,
// sheet-size and decoder tests stand outside the fixture and need no loaded font.
class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font_ = new Font(Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts")); }
    static void TearDownTestSuite() { delete font_; }
    static Font* font_;
};
Font* FontTest::font_ = nullptr;

TEST_F(FontTest, WidthGrowsWithLengthAndSize) {
    const float one = font_->measure("W", 20).width;
    const float three = font_->measure("WWW", 20).width;
    EXPECT_GT(one, 5.0f);
    EXPECT_NEAR(three, 3 * one, 0.5f);
    EXPECT_NEAR(font_->measure("WWW", 40).width, 2 * three, 1.0f);
    EXPECT_GT(font_->measure("Parking", 20, true).width, font_->measure("Parking", 20).width);
    EXPECT_FLOAT_EQ(font_->measure("", 20).width, 0.0f);
}

TEST_F(FontTest, LinesStackAndTheWidestLineCounts) {
    const TextSize one = font_->measure("Level 3", 24);
    const TextSize two = font_->measure("Level 3\nok", 24);
    EXPECT_FLOAT_EQ(two.width, one.width);
    // The second line adds one line height; "ok" is the narrower text, so the width above stays
    // that of "Level 3".
    EXPECT_NEAR(two.height - one.height, font_->lineHeight(24), 0.01f);
    EXPECT_GT(one.height, 20.0f);
    EXPECT_LT(one.height, 32.0f);
}

TEST_F(FontTest, Latin1IsDrawnAndOtherScriptsFallBackToQuestionMark) {
    std::vector<PlacedGlyph> glyphs;
    // Eight bytes make three glyphs: two bytes for é, three for € and three for the last.
    font_->layout("é€\xe4\xb8\xad", 20, false, glyphs);  // é, €, and a CJK character
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].codepoint, 0xE9u);
    EXPECT_EQ(glyphs[1].codepoint, 0x20ACu);
    EXPECT_EQ(glyphs[2].codepoint, static_cast<std::uint32_t>('?'));
    EXPECT_GT(glyphs[1].penX, glyphs[0].penX);
}

TEST_F(FontTest, BakedSheetHoldsEveryGlyphInsideIt) {
    const GlyphSheet sheet = font_->bake(32, true);
    ASSERT_FALSE(sheet.glyphs.empty());
    const SheetGlyph& w = sheet.glyphs[Font::glyphIndex('W')];
    EXPECT_GT(w.x1 - w.x0, 20);
    EXPECT_LT(w.yoff, 0.0f);  // above the baseline
    for (const SheetGlyph& g : sheet.glyphs) {
        EXPECT_LE(g.x1, sheet.width);
        EXPECT_LE(g.y1, sheet.height);
    }
}

TEST_F(FontTest, AHugeSizeBakesTheLargestSheetInstead) {
    // A font size of 100000 once asked for a sheet of 4 TiB.
    const GlyphSheet sheet = font_->bake(100000, false);
    EXPECT_EQ(sheet.sizePx, Font::sheetSize(100000));
    EXPECT_LE(sheet.width, 4096);
    EXPECT_LE(sheet.height, 8192);
    // Equal coverage shows that the huge request yields the very pixels of asking for the chosen
    // size directly.
    EXPECT_EQ(font_->bake(Font::sheetSize(100000), false).coverage, sheet.coverage);
}

TEST(FontFileTest, MissingFileNamesThePath) {
    try {
        // The bold path points into the content folder, so the error is about the regular one.
        Font("/nonexistent/regular.ttf", (std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts" / Font::boldFile).string());
        FAIL() << "no error";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/regular.ttf"), std::string::npos);
    }
}

// A word that grows by 3 px a frame from 80 px and a sign that pops from 260 px down to 150
// are drawn from a handful of sheets; the sizes of everyday labels keep one each.
TEST(FontSheets, TextOfChangingSizeSharesAFewSheets) {
    std::set<int> sheets;
    for (int px = 80; px <= 1000; px += 3) sheets.insert(Font::sheetSize(px));
    for (int px = 260; px >= 150; --px) sheets.insert(Font::sheetSize(px));
    // The loops try 307 growing and 111 shrinking sizes, yet three sheets serve them. Sizes above
    // 144 are therefore drawn scaled up.
    EXPECT_EQ(sheets, (std::set<int>{96, 120, 144}));
    for (int px = 1; px <= Font::kExactSheetPx; ++px) EXPECT_EQ(Font::sheetSize(px), px);
    for (int px = Font::kExactSheetPx + 1; px <= 144; ++px) {
        EXPECT_GE(Font::sheetSize(px), px) << "drawn scaled down, so still crisp";
        // Size 98, for example, needs a sheet of at least 98 and below 132.3, which leaves 120 of
        // the three above.
        EXPECT_LT(Font::sheetSize(px), px * 1.35) << px;
    }
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    };
    // A bad sequence may yield one replacement or several: after a broken lead byte, '(' is still
    // decoded as itself and the stray byte behind it is replaced separately, while the overlong
    // form and the surrogate collapse into one each.
    const Case cases[] = {
        {"A\xc3\xa9", {'A', 0xE9}},
        {"\xe2\x82\xac", {0x20AC}},
        {"\xf0\x9f\x9a\x97", {0x1F697}},
        {"\xc3", {0xFFFD}},                   // cut short
        {"\xe2\x28\xa1", {0xFFFD, '(', 0xFFFD}},  // bad continuation
        {"\xc0\xaf", {0xFFFD}},               // overlong '/'
        {"\xed\xa0\x80", {0xFFFD}},           // a surrogate
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        // decodeUtf8 moves pos itself, and must do so even on malformed bytes or this loop would
        // not end.
        for (std::size_t pos = 0; pos < c.text.size();) got.push_back(decodeUtf8(c.text, pos));
        EXPECT_EQ(got, c.expected) << "case " << &c - cases;
    }
}

} // namespace
} // namespace np
