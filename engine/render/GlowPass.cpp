#include "engine/render/GlowPass.h"

#include "engine/render/FrameTargets.h"
#include "engine/render/GlTargets.h"
#include "engine/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace np {
namespace {

constexpr float glowStrength = 1.6f;

GlProgram& built(GlProgram& p, const char* label, const char* fragment) {
    if (!p.id()) p = GlProgram(label, shaders::fullscreenVertex, fragment);
    return p;
}

} // namespace

GlowPass::GlowPass() { glGenVertexArrays(1, &emptyVao_); }

GlowPass::~GlowPass() {
    release();
    glDeleteVertexArrays(1, &emptyVao_);
}

void GlowPass::release() {
    for (int i = 0; i < 2; ++i) {
        deleteFramebuffer(fbo_[i]);
        deleteTexture(texture_[i]);
    }
}

void GlowPass::fit(int sceneWidth, int sceneHeight) {
    release();
    width_ = std::max(1, sceneWidth / 4);
    height_ = std::max(1, sceneHeight / 4);
    for (int i = 0; i < 2; ++i) {
        texture_[i] = makeTargetTexture(GL_RGBA8, width_, height_);
        fbo_[i] = makeFramebuffer(texture_[i]);
    }
}

void GlowPass::drawFullscreen() {
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls_;
}

void GlowPass::makeGlow(const FrameTargets& targets) {
    glActiveTexture(GL_TEXTURE0);
    glm::vec2 texel(1.0f / static_cast<float>(targets.width()), 1.0f / static_cast<float>(targets.height()));
    GLuint source = targets.sceneTexture();
    if (targets.direct()) {
        // Shrink the window's picture (glow mask in alpha) first; the extract pass then
        // reads a quarter of the pixels.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_[1]);
        glBlitFramebuffer(0, 0, targets.width(), targets.height(), 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        source = texture_[1];
        texel = glm::vec2(0.5f / static_cast<float>(width_), 0.5f / static_cast<float>(height_));
    }
    glViewport(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
    built(extract_, "glow", shaders::glowExtractFragment).use();
    glUniform1i(extract_.uniform("uScene"), 0);
    glUniform2fv(extract_.uniform("uTexel"), 1, glm::value_ptr(texel));
    glBindTexture(GL_TEXTURE_2D, source);
    drawFullscreen();
    built(blur_, "blur", shaders::blurFragment).use();
    glUniform1i(blur_.uniform("uSource"), 0);
    const GLint step = blur_.uniform("uStep");
    // Two rounds, the second twice as wide: a tight core and a soft halo.
    for (const float spread : {1.0f, 2.0f}) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[1]);
        glBindTexture(GL_TEXTURE_2D, texture_[0]);
        glUniform2f(step, spread / static_cast<float>(width_), 0.0f);
        drawFullscreen();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
        glBindTexture(GL_TEXTURE_2D, texture_[1]);
        glUniform2f(step, 0.0f, spread / static_cast<float>(height_));
        drawFullscreen();
    }
}

int GlowPass::present(const FrameTargets& targets, bool glow, const glm::ivec2& drawable) {
    calls_ = 0;
    if (targets.direct()) {
        if (glow) {
            makeGlow(targets);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, drawable.x, drawable.y);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
            built(glowAdd_, "glow add", shaders::glowAddFragment).use();
            glUniform1i(glowAdd_.uniform("uGlow"), 0);
            glUniform1f(glowAdd_.uniform("uGlowStrength"), glowStrength);
            glBindTexture(GL_TEXTURE_2D, texture_[0]);
            drawFullscreen();
            glDisable(GL_BLEND);
            // The glow mask must not reach the screen as window transparency.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindVertexArray(0);
        return calls_;
    }
    if (glow) makeGlow(targets);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    built(composite_, "composite", shaders::compositeFragment).use();
    glUniform1i(composite_.uniform("uScene"), 0);
    glUniform1i(composite_.uniform("uGlow"), 1);
    glUniform1f(composite_.uniform("uGlowStrength"), glow ? glowStrength : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture_[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets.sceneTexture());
    drawFullscreen();
    glBindVertexArray(0);
    return calls_;
}

} // namespace np
