#pragma once
// Text metrics and glyph sheets for the UI, on the CPU only: the headless build lays out
// labels with the same numbers the renderer draws with. Sizes are in pixels (the height
// from the highest ascender to the lowest descender); positions are in pixels with y down.
// Covers Latin-1 plus a few symbols the HUD uses (arrows, stars, check marks, euro, bullet,
// ellipsis); anything else is drawn as '?'. A '\n' starts a new line.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace np {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TextSize {
    float width = 0;   // widest line, px
    float height = 0;  // all lines, px
};

// One glyph of a laid-out text: the code point actually drawn and its pen position.
struct PlacedGlyph {
    std::uint32_t codepoint = 0;
    float penX = 0;     // px from the start of its line
    float advance = 0;  // px to the next glyph's pen
    int line = 0;
};

// Where one glyph sits in a sheet and how to place it relative to the pen on the baseline.
struct SheetGlyph {
    std::uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels in the sheet
    float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0; // px from the pen on the baseline
};

// Every glyph the font covers, rasterised at one pixel size: one byte of coverage per texel.
struct GlyphSheet {
    int width = 0;
    int height = 0;
    int sizePx = 0;
    bool bold = false;
    std::vector<std::uint8_t> coverage;
    std::vector<SheetGlyph> glyphs;  // indexed by Font::glyphIndex
};

class Font {
public:
    // The two faces the game ships, by file name in its content's fonts folder.
    static constexpr const char* regularFile = "DejaVuSans.ttf";
    static constexpr const char* boldFile = "DejaVuSans-Bold.ttf";

    // Throws FontError naming the file when a face cannot be read or parsed.
    Font(const std::string& regularPath, const std::string& boldPath);
    // The shipped faces from a fonts folder (content/fonts): the only place the game reads
    // text faces from, as a phone has no system fonts.
    static Font shipped(const std::filesystem::path& fontsFolder) {
        return Font((fontsFolder / regularFile).string(), (fontsFolder / boldFile).string());
    }
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    ~Font();

    TextSize measure(std::string_view utf8, float sizePx, bool bold = false) const;
    // Appends one PlacedGlyph per visible glyph (spaces included) to out; returns the size.
    TextSize layout(std::string_view utf8, float sizePx, bool bold, std::vector<PlacedGlyph>& out) const;

    float ascent(float sizePx, bool bold = false) const;      // baseline below the top, px
    float lineHeight(float sizePx, bool bold = false) const;  // baseline to baseline, px

    // Rasterises every covered glyph at sizePx, at most the last of kLargeSheetPx (a sheet
    // for a size of 100000 px would be terabytes).
    GlyphSheet bake(int sizePx, bool bold) const;

    // The pixel size of the sheet that draws text of sizePx. Every size up to kExactSheetPx
    // has a sheet of its own, drawn one to one; larger text is drawn scaled from a sheet of
    // one of the kLargeSheetPx sizes (the next one up, scaled down; beyond the last, scaled
    // up from it). A label whose size changes every frame (a growing word, a popping sign)
    // so bakes a few sheets, not one of the whole font for every size it passes.
    static constexpr int kExactSheetPx = 72;
    static constexpr int kLargeSheetPx[] = {96, 120, 144};
    static int sheetSize(int sizePx);

    // Index of a code point in GlyphSheet::glyphs; code points not covered map to '?'.
    static std::size_t glyphIndex(std::uint32_t codepoint);

private:
    struct Face;
    const Face& face(bool bold) const;
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
};

} // namespace np
