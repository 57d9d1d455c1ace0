/*
 * Turns UTF-8 text into pen positions and rasterises glyph sheets, both from the same two parsed
 * faces. A fixed set of 204 code points (95 ASCII, 96 Latin-1, 13 extra) gives each one a slot,
 * and the per-face tables, the packing input and GlyphSheet::glyphs all keep that slot order. Face
 * holds its metrics in font units, so one parsed file serves every pixel size and is scaled on
 * use. layout walks the text, measure reuses that walk, and bake packs a sheet at the same scale,
 * so positions and pixels agree.
 */
#include "engine/render/Font.h"

#include "engine/render/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

// The only users of stb_truetype and stb_rect_pack; static so another module may embed them too.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace np {
namespace {

// Symbols beyond Latin-1 that HUDs and menus use; sorted for the lookup.
constexpr std::array<std::uint32_t, 13> extraCodepoints = {
    0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193,
    0x2605, 0x2606, 0x2713, 0x2714, 0x2715, 0x2717};
constexpr std::size_t asciiCount = 127 - 32;    // ' ' .. '~'
constexpr std::size_t latin1Count = 256 - 160;  // NBSP .. 'ÿ'
constexpr std::size_t glyphCount = asciiCount + latin1Count + extraCodepoints.size();

// The inverse of Font::glyphIndex for covered code points; index must be below glyphCount. Slot 94
// is '~', 95 is U+00A0 and 191 is the first extra, U+2022. Changing the order of the ranges here
// means changing glyphIndex too.
std::uint32_t codepointAt(std::size_t index) {
    if (index < asciiCount) return static_cast<std::uint32_t>(32 + index);
    if (index < asciiCount + latin1Count) return static_cast<std::uint32_t>(160 + index - asciiCount);
    return extraCodepoints[index - asciiCount - latin1Count];
}

} // namespace

// info points into bytes, so bytes must stay unchanged and alive as long as the face is used.
struct Font::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    std::vector<int> glyphIds;                  // by glyphIndex
    std::vector<int> advances;                  // font units, by glyphIndex

    explicit Face(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw FontError("cannot open font file " + path);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (bytes.empty() || offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset))
            throw FontError("not a TrueType font: " + path);
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        glyphIds.resize(glyphCount);
        advances.resize(glyphCount);
        for (std::size_t i = 0; i < glyphCount; ++i) {
            // A code point the font file lacks gets glyph 0, the font's own "missing" shape, and
            // keeps its slot.
            glyphIds[i] = stbtt_FindGlyphIndex(&info, static_cast<int>(codepointAt(i)));
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyphIds[i], &advance, &bearing);
            advances[i] = advance;
        }
    }
    // Pixels per font unit, chosen so that ascent minus descent spans sizePx.
    float scale(float sizePx) const { return stbtt_ScaleForPixelHeight(&info, sizePx); }
};

Font::Font(const std::string& regularPath, const std::string& boldPath)
    : regular_(std::make_unique<Face>(regularPath)), bold_(std::make_unique<Face>(boldPath)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Face to destroy
// it.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

const Font::Face& Font::face(bool bold) const { return bold ? *bold_ : *regular_; }

// Sizes 72 and below map to themselves (0 and less to 1); above that 73 gives 96, 97 gives 120 and
// 200 gives 144.
int Font::sheetSize(int sizePx) {
    if (sizePx <= kExactSheetPx) return std::max(1, sizePx);
    for (const int large : kLargeSheetPx)
        if (sizePx <= large) return large;
    return kLargeSheetPx[std::size(kLargeSheetPx) - 1];
}

// U+20AC is third among the extras, so it lands in slot 95 + 96 + 2 = 193. Control codes such as
// 127 to 159 fall through to '?', slot 31.
std::size_t Font::glyphIndex(std::uint32_t cp) {
    if (cp >= 32 && cp < 127) return cp - 32;
    if (cp >= 160 && cp < 256) return asciiCount + (cp - 160);
    const auto it = std::lower_bound(extraCodepoints.begin(), extraCodepoints.end(), cp);
    if (it != extraCodepoints.end() && *it == cp)
        return asciiCount + latin1Count + static_cast<std::size_t>(it - extraCodepoints.begin());
    return '?' - 32;
}

float Font::ascent(float sizePx, bool bold) const {
    const Face& f = face(bold);
    return static_cast<float>(f.ascent) * f.scale(sizePx);
}

float Font::lineHeight(float sizePx, bool bold) const {
    // descent is negative below the baseline in font units, so subtracting it adds its depth.
    const Face& f = face(bold);
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.scale(sizePx);
}

TextSize Font::measure(std::string_view utf8, float sizePx, bool bold) const {
    // Measuring must give the same width as drawing, so it runs the same layout walk.
    thread_local std::vector<PlacedGlyph> scratch;
    // layout appends, so glyphs of the previous call must go first; clearing keeps the capacity
    // for the next one.
    scratch.clear();
    return layout(utf8, sizePx, bold, scratch);
}

TextSize Font::layout(std::string_view utf8, float sizePx, bool bold, std::vector<PlacedGlyph>& out) const {
    const Face& f = face(bold);
    const float scale = f.scale(sizePx);
    float pen = 0, widest = 0;
    int line = 0;
    int previousGlyph = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // The loop has no step of its own: it relies on decodeUtf8 to move pos forward.
        std::uint32_t cp = decodeUtf8(utf8, pos);
        if (cp == '\n') {
            widest = std::max(widest, pen);
            pen = 0;
            ++line;
            // Zero means no left neighbour, so the first glyph of a line is not kerned against the
            // last of the line before.
            previousGlyph = 0;
            continue;
        }
        if (cp == '\t') cp = ' ';
        const std::size_t index = glyphIndex(cp);
        const int glyph = f.glyphIds[index];
        if (previousGlyph)
            pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, previousGlyph, glyph));
        const float advance = scale * static_cast<float>(f.advances[index]);
        // Stores the code point of the slot, so an uncovered character is recorded as '?'. The pen
        // already includes the kerning.
        out.push_back({codepointAt(index), pen, advance, line});
        pen += advance;
        previousGlyph = glyph;
    }
    // The last line has no '\n' to record its width.
    widest = std::max(widest, pen);
    const float textHeight = static_cast<float>(f.ascent - f.descent) * scale;
    // The line gap counts only between lines. Empty text is one line high, and a trailing '\n'
    // adds a further line.
    return {widest, textHeight + static_cast<float>(line) * lineHeight(sizePx, bold)};
}

GlyphSheet Font::bake(int sizePx, bool bold) const {
    const Face& f = face(bold);
    GlyphSheet sheet;
    sheet.sizePx = std::clamp(sizePx, 1, std::end(kLargeSheetPx)[-1]);
    sheet.bold = bold;
    std::array<int, glyphCount> codepoints{};
    for (std::size_t i = 0; i < glyphCount; ++i) codepoints[i] = static_cast<int>(codepointAt(i));
    std::vector<stbtt_packedchar> packed(glyphCount);

    // Start from the area the glyphs roughly need and grow until everything fits.
    const double cell = (sheet.sizePx + 2.0) * (sheet.sizePx * 0.75 + 2.0);
    // At 16 px a cell is 18 * 14 = 252, and 252 * 204 * 1.2 is about 61690 texels: 128 squared is
    // too small, so side becomes 256.
    int side = 64;
    while (static_cast<double>(side) * side < cell * glyphCount * 1.2) side *= 2;
    sheet.width = side;
    sheet.height = side;
    for (;;) {
        sheet.coverage.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
        stbtt_pack_context context;
        // Stride 0 means tightly packed rows; the padding of 1 keeps neighbouring glyphs apart, so
        // filtered sampling does not pick up the next one.
        if (!stbtt_PackBegin(&context, sheet.coverage.data(), sheet.width, sheet.height, 0, 1, nullptr))
            throw FontError("cannot start packing glyphs");
        stbtt_pack_range range{};
        // A positive size is scaled like Face::scale, which keeps the sheet in step with layout.
        range.font_size = static_cast<float>(sheet.sizePx);
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(glyphCount);
        range.chardata_for_range = packed.data();
        const int ok = stbtt_PackFontRanges(&context, f.bytes.data(), 0, &range, 1);
        stbtt_PackEnd(&context);
        if (ok) break;
        if (sheet.height >= 8192) throw FontError("glyphs do not fit an 8192 px sheet");
        // Only the height grows, and the next pass packs all glyphs again into a fresh buffer.
        sheet.height *= 2;
    }
    sheet.glyphs.resize(glyphCount);
    for (std::size_t i = 0; i < glyphCount; ++i) {
        const stbtt_packedchar& p = packed[i];
        sheet.glyphs[i] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2};
    }
    return sheet;
}

} // namespace np
