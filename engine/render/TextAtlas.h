#pragma once
// Glyph sheets of the UI font on the GPU, one per pixel size and weight, baked the first
// time a size is drawn and kept for the renderer's lifetime. Needs a current GL context.
#include "engine/render/Font.h"

#include <GLES3/gl3.h>

#include <map>
#include <utility>

namespace np {

class TextAtlas {
public:
    struct Sheet {
        GLuint texture = 0;
        int width = 0, height = 0;
        std::vector<SheetGlyph> glyphs;  // by Font::glyphIndex
    };

    explicit TextAtlas(const Font& font) : font_(font) {}
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;
    ~TextAtlas();

    const Sheet& sheet(int sizePx, bool bold);
    std::size_t sheetCount() const { return sheets_.size(); }

private:
    const Font& font_;
    std::map<std::pair<int, bool>, Sheet> sheets_;
};

} // namespace np
