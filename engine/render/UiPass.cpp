/*
 * Draws the UI list in two stages: batch_ turns the items into vertices and a list of draws, then
 * draw() uploads the vertices to one shared buffer and issues each draw with the program of its
 * layer. The constructor builds the programs and records the vertex layout in vao_, so that a
 * frame only binds it again. Construction, drawing and destruction all make GL calls and need the
 * context current.
 */
#include "engine/render/UiPass.h"

#include "engine/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <string>

namespace np {

namespace {

struct Attribute {
    GLint size;
    std::size_t offset;
};

// An entry's place in this table is its attribute location, so the order must match the locations
// the vertex shader uses. Each offset is taken from UiVertex, so moving a field there needs no
// change here.
constexpr Attribute kAttributes[] = {
    {2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},   {2, offsetof(UiVertex, local)},
    {4, offsetof(UiVertex, colour)},   {2, offsetof(UiVertex, size)}, {4, offsetof(UiVertex, shape)},
};

GlProgram makeProgram(UiLayer layer) {
    const int units = layer == UiLayer::Text ? kUiTextUnits : layer == UiLayer::Pictures ? kUiPictureUnits : 1;
    // GLSL ES wants #version ahead of everything else, so the defines follow it and the shared
    // body comes last.
    std::string fragment = "#version 300 es\n#define UNITS " + std::to_string(units) + "\n";
    if (layer == UiLayer::Text) fragment += "#define TEXT\n";
    if (layer == UiLayer::Pictures) fragment += "#define PICTURES\n";
    fragment += shaders::uiFragmentBody;
    GlProgram program(layer == UiLayer::Text ? "ui text" : layer == UiLayer::Pictures ? "ui pictures" : "ui rects",
                      shaders::uiVertex, fragment.c_str());
    program.use();
    // Sized for the text layer, so kUiPictureUnits must not exceed kUiTextUnits. Sampler i is tied
    // to texture unit i once, here, and draw() relies on that when it binds a draw's texture i to
    // unit i.
    GLint unitOf[kUiTextUnits];
    for (int i = 0; i < units; ++i) unitOf[i] = i;
    glUniform1iv(program.uniform("uTextures"), units, unitOf);
    return program;
}

} // namespace

UiPass::UiPass(const Font& font) : font_(font), atlas_(font) {
    for (const UiLayer layer : {UiLayer::Rects, UiLayer::Pictures, UiLayer::Text}) {
        Program& p = programs_[static_cast<std::size_t>(layer)];
        p.program = makeProgram(layer);
        p.screen = p.program.uniform("uScreen");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer stores the buffer bound at the time of the call in the vertex array,
    // so vbo_ must be bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (GLuint i = 0; i < std::size(kAttributes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, kAttributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(kAttributes[i].offset));
    }
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

int UiPass::draw(const std::vector<UiItem>& items, const glm::ivec2& drawable,
                 const std::function<GLuint(TextureId)>& textureOf) {
    batch_.build(items, font_, atlas_, textureOf);
    if (batch_.draws().empty()) return 0;
    const std::size_t bytes = batch_.vertices().size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (bytes > vboBytes_) {
        // At least doubles, so a slowly growing UI does not reallocate every frame: with 1000
        // bytes held, a need of 1200 gives 2000 and a need of 5000 gives 5000. The buffer keeps
        // its name, so the layout in vao_ stays valid.
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch_.vertices().data());
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that see-through items do not thin the target's alpha: 0.5
    // drawn over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec2 screen(drawable);
    for (const UiDraw& d : batch_.draws()) {
        const Program& p = programs_[static_cast<std::size_t>(d.layer)];
        p.program.use();
        glUniform2fv(p.screen, 1, glm::value_ptr(screen));
        for (int i = 0; i < d.textureCount; ++i) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
            glBindTexture(GL_TEXTURE_2D, d.textures[static_cast<std::size_t>(i)]);
        }
        glDrawArrays(GL_TRIANGLES, d.first, d.count);
    }
    // The loop leaves the last unit it bound active, so unit 0 is selected again for the code that
    // draws next.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return static_cast<int>(batch_.draws().size());
}

} // namespace np
