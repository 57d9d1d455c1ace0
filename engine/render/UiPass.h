#pragma once
// Draws the frame's UI list over the scene, in list order, with alpha blending: rects
// (panels, pictures, fills, rounded corners) and text from the glyph sheets. Each kind of
// rect is its own compiled program, made the first time one is drawn: a software
// rasteriser would run every branch of a shared one at every pixel. Needs a current GL
// context.
#include "engine/render/GlProgram.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextAtlas.h"
#include "engine/render/UiBatch.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>

namespace np {

class UiPass {
public:
    explicit UiPass(const Font& font);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Returns the draw calls made. textureOf maps a picture to its GL texture (0 = none).
    // Expects: at rest (PassState.h), the window's framebuffer bound. Leaves: at rest.
    int draw(const std::vector<UiItem>& items, const glm::ivec2& drawable,
             const std::function<GLuint(TextureId)>& textureOf);

private:
    struct RectProgram {
        GlProgram program;
        GLint screen = -1, colour = -1, size = -1, radius = -1, fill = -1;
    };
    RectProgram& rectProgram(const UiDraw& d);

    const Font& font_;
    TextAtlas atlas_;
    UiBatch batch_;
    GlProgram text_;
    GLint textScreen_ = -1, textColour_ = -1;
    // By fill mode, picture and rounded corners.
    std::array<RectProgram, 16> rects_;
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t vboBytes_ = 0;
};

} // namespace np
