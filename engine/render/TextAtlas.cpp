/*
 * Bakes a glyph sheet at the first request for its size and weight, uploads it as a one-channel
 * texture and serves later requests from the map. A returned reference stays valid while the atlas
 * lives, since std::map does not move its entries.
 */
#include "engine/render/TextAtlas.h"

namespace np {

TextAtlas::~TextAtlas() {
    for (auto& [key, sheet] : sheets_) glDeleteTextures(1, &sheet.texture);
}

const TextAtlas::Sheet& TextAtlas::sheet(int sizePx, bool bold) {
    const auto key = std::pair{sizePx, bold};
    if (const auto it = sheets_.find(key); it != sheets_.end()) return it->second;
    GlyphSheet baked = font_.bake(sizePx, bold);
    Sheet sheet;
    sheet.width = baked.width;
    sheet.height = baked.height;
    sheet.glyphs = std::move(baked.glyphs);
    glGenTextures(1, &sheet.texture);
    glBindTexture(GL_TEXTURE_2D, sheet.texture);
    // Takes the rows as packed: with GL's default of 4, a width of 30 would be read as 32 bytes a
    // row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, baked.width, baked.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 baked.coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Glyphs land on whole pixels, so linear filtering only softens sub-texel rounding.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sheets_.emplace(key, std::move(sheet)).first->second;
}

} // namespace np
