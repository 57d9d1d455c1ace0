#pragma once
// Turns the frame's UI list into one vertex array and a few draws. Everything an item looks
// like (colour, size, corners, fill, which texture) travels in its vertices, so a draw holds
// many items. The list is cut into runs; each run draws its rects, then its text, each in one
// draw. A rect joins the run unless it overlaps text the run already holds (drawn before it,
// that text must stay under it); items the run cannot bind one more texture for start the
// next run. Every pixel so sees the items over it in list order, as the layout put them.
// Rebuilt every frame into reused storage, so steady frames allocate nothing.
#include "engine/render/RenderFrame.h"
#include "engine/render/RoundedRectPieces.h"
#include "engine/render/TextAtlas.h"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace np {

struct UiVertex {
    glm::vec2 position;  // px, origin top-left
    glm::vec2 uv;
    glm::vec2 local;     // 0..1 across the rect, for corners and fill
    glm::vec4 colour;
    glm::vec2 size;      // the whole rect's, px
    glm::vec4 shape;     // corner radius px, fill amount, FillMode, texture unit (-1: none)
};

// Texture units a draw of text may bind (glyph sheets), and a draw of rects (pictures). Each
// is sampled at every pixel its draw covers, so pictures, which cover more, get fewer.
constexpr int kUiTextUnits = 8;
constexpr int kUiPictureUnits = 4;

enum class UiLayer : std::uint8_t {
    Rects,     // panels, fills and corners, no texture
    Pictures,  // as Rects, some of them textured
    Text,
};

struct UiDraw {
    UiLayer layer = UiLayer::Rects;
    int first = 0;  // first vertex
    int count = 0;  // vertices, a multiple of 6
    std::array<GLuint, kUiTextUnits> textures{};  // bound to units 0..textureCount-1
    int textureCount = 0;
};

class UiBatch {
public:
    // textureOf maps a TextureId to the GL texture (0 when unknown). The units cap the textures
    // one draw binds (1 up to kUiTextUnits and kUiPictureUnits).
    template <typename TextureOf>
    void build(const std::vector<UiItem>& items, const Font& font, TextAtlas& atlas, TextureOf&& textureOf,
               int textUnits = kUiTextUnits, int pictureUnits = kUiPictureUnits) {
        vertices_.clear();
        draws_.clear();
        rects_.units = pictureUnits;
        text_.units = textUnits;
        for (const UiItem& item : items) {
            if (const auto* rect = std::get_if<UiRect>(&item)) addRect(*rect, textureOf(rect->texture));
            else addText(std::get<UiText>(item), font, atlas);
        }
        closeRun();
    }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDraw>& draws() const { return draws_; }

private:
    // The run's rects or its text, waiting for the run to close.
    struct Layer {
        std::vector<UiVertex> vertices;
        std::array<GLuint, kUiTextUnits> textures{};
        int textureCount = 0;
        int units = 1;
        // The unit texture is bound to, -1 for none; -2 when the layer has none left for it.
        int unitFor(GLuint texture);
    };
    struct Box {
        glm::vec2 min, max;
        bool overlaps(const Box& other) const;
    };

    void addRect(const UiRect& rect, GLuint texture);
    void addText(const UiText& text, const Font& font, TextAtlas& atlas);
    // Moves item_ into the layer, with the unit of its texture, closing the run first when
    // the layer has no unit left for it.
    void place(Layer& layer, GLuint texture);
    void closeRun();
    Box itemBox() const;
    void addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
    void addPieces(const std::vector<PieceRect>& pieces, const UiRect& rect);
    // Turns the item's vertices about the rect's pivot by its angle.
    void turn(const UiRect& rect);

    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
    Layer rects_, text_;
    bool runHasPictures_ = false;
    std::vector<Box> runText_;      // where the run's text is
    std::vector<UiVertex> item_;    // the item being added
    UiVertex look_{};               // its every value but place, uv and local
    RoundedRectPieces pieces_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<float> lineWidths_;
};

} // namespace np
