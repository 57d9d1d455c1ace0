#include "engine/render/UiPass.h"

#include "engine/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

namespace np {

UiPass::UiPass(const Font& font)
    : font_(font), atlas_(font), text_("ui text", shaders::uiVertex, shaders::uiTextFragment) {
    textScreen_ = text_.uniform("uScreen");
    textColour_ = text_.uniform("uColour");
    text_.use();
    glUniform1i(text_.uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(i * sizeof(glm::vec2)));
    }
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

UiPass::RectProgram& UiPass::rectProgram(const UiDraw& d) {
    const bool textured = d.texture != 0, rounded = d.radius > 0;
    const auto mode = static_cast<int>(d.fillMode);
    RectProgram& p = rects_[static_cast<std::size_t>(mode * 4 + (textured ? 2 : 0) + (rounded ? 1 : 0))];
    if (p.program.id()) return p;
    std::string fragment = "#version 300 es\n#define FILL_MODE " + std::to_string(mode) + "\n";
    if (textured) fragment += "#define TEXTURED\n";
    if (rounded) fragment += "#define ROUNDED\n";
    fragment += shaders::uiRectFragmentBody;
    p.program = GlProgram("ui rect", shaders::uiVertex, fragment.c_str());
    p.screen = p.program.uniform("uScreen");
    p.colour = p.program.uniform("uColour");
    p.size = p.program.uniform("uSize");
    p.radius = p.program.uniform("uRadius");
    p.fill = p.program.uniform("uFill");
    p.program.use();
    glUniform1i(p.program.uniform("uTexture"), 0);
    return p;
}

int UiPass::draw(const std::vector<UiItem>& items, const glm::ivec2& drawable,
                 const std::function<GLuint(TextureId)>& textureOf) {
    batch_.build(items, font_, atlas_, textureOf);
    if (batch_.draws().empty()) return 0;
    const std::size_t bytes = batch_.vertices().size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (bytes > vboBytes_) {
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch_.vertices().data());
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec2 screen(drawable);
    const GlProgram* bound = nullptr;
    int calls = 0;
    for (const UiDraw& d : batch_.draws()) {
        if (d.text) {
            if (bound != &text_) {
                text_.use();
                glUniform2fv(textScreen_, 1, glm::value_ptr(screen));
                bound = &text_;
            }
            glUniform4fv(textColour_, 1, glm::value_ptr(d.colour));
        } else {
            RectProgram& p = rectProgram(d);
            if (bound != &p.program) {
                p.program.use();
                glUniform2fv(p.screen, 1, glm::value_ptr(screen));
                bound = &p.program;
            }
            glUniform4fv(p.colour, 1, glm::value_ptr(d.colour));
            glUniform2fv(p.size, 1, glm::value_ptr(d.size));
            glUniform1f(p.radius, d.radius);
            glUniform1f(p.fill, d.fill);
        }
        if (d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
        glDrawArrays(GL_TRIANGLES, d.first, d.count);
        ++calls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

} // namespace np
