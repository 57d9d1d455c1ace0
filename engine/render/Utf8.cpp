/*
 * Decodes one code point per call: the lead byte gives the sequence's length and top bits, and
 * each continuation byte adds six more.
 */
#include "engine/render/Utf8.h"

namespace np {

std::uint32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    constexpr std::uint32_t bad = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else return bad;
    // A broken sequence uses up its lead byte alone, so the next call starts on the byte after it:
    // E2 41 gives U+FFFD, then "A".
    const std::size_t start = pos;
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) { pos = start; return bad; }
        const auto c = static_cast<unsigned char>(text[pos]);
        if ((c & 0xC0) != 0x80) { pos = start; return bad; }
        // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
        ++pos;
    }
    // Overlong forms and surrogates are not text.
    static constexpr std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
    return cp;
}

} // namespace np
