#pragma once
// Turns the frame's UI list into one vertex array and a list of draws, in list order.
// Rebuilt every frame into reused storage, so steady frames allocate nothing.
#include "engine/render/RenderFrame.h"
#include "engine/render/RoundedRectPieces.h"
#include "engine/render/TextAtlas.h"

#include <glm/glm.hpp>
#include <vector>

namespace np {

struct UiVertex {
    glm::vec2 position;  // px, origin top-left
    glm::vec2 uv;
    glm::vec2 local;     // 0..1 across the rect, for corners and fill
};

struct UiDraw {
    bool text = false;
    GLuint texture = 0;  // 0 = untextured rect
    int first = 0;       // first vertex
    int count = 0;       // vertices, a multiple of 6
    glm::vec4 colour{1.0f};
    glm::vec2 size{0.0f};
    float radius = 0;
    FillMode fillMode = FillMode::None;
    float fill = 1;
};

class UiBatch {
public:
    // textureOf maps a TextureId to the GL texture (0 when unknown).
    template <typename TextureOf>
    void build(const std::vector<UiItem>& items, const Font& font, TextAtlas& atlas, TextureOf&& textureOf) {
        vertices_.clear();
        draws_.clear();
        for (const UiItem& item : items) {
            if (const auto* rect = std::get_if<UiRect>(&item)) addRect(*rect, textureOf(rect->texture));
            else addText(std::get<UiText>(item), font, atlas);
        }
    }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDraw>& draws() const { return draws_; }

private:
    void addRect(const UiRect& rect, GLuint texture);
    void addText(const UiText& text, const Font& font, TextAtlas& atlas);
    void addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
    void addPieces(const std::vector<PieceRect>& pieces, const UiRect& rect, UiDraw draw);
    // Turns the vertices from `first` on about the rect's pivot by its angle.
    void turn(std::size_t first, const UiRect& rect);

    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
    RoundedRectPieces pieces_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<float> lineWidths_;
};

} // namespace np
