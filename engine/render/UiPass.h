#pragma once
// Draws the frame's UI list over the scene, in list order, with alpha blending: rects
// (panels, pictures, fills, rounded corners) and text from the glyph sheets, in the few
// draws UiBatch groups the list into, each by the program for its layer (one shader, made
// in three kinds as the pass is). Needs a current GL context.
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
    struct Program {
        GlProgram program;
        GLint screen = -1;
    };

    const Font& font_;
    TextAtlas atlas_;
    UiBatch batch_;
    std::array<Program, 3> programs_;  // by UiLayer
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t vboBytes_ = 0;
};

} // namespace np
