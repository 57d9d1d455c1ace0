/*
 * Extracts the glow from a finished scene, blurs it at reduced size and puts it on the window.
 * fit() must have made the targets before a frame with glow; present() then runs makeGlow(), which
 * leaves its result in texture_[0], and draws the grid over the window. The two small targets take
 * turns as source and destination of the blur. Programs are built at first use unless warmOne()
 * got there earlier, and calls_ counts the draws of one present().
 */
#include "engine/render/GlowPass.h"

#include "engine/render/FrameTargets.h"
#include "engine/render/GlTargets.h"
#include "engine/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace np {
namespace {

constexpr float glowStrength = 1.6f;
// Cells of the grid that carries the vignette: it changes slowly, and the corners are few.
constexpr int gridColumns = 16, gridRows = 9;

// Building here lets a frame draw correctly whether or not warmOne() has run.
const GlProgram& built(LazyProgram& p) {
    p.build();
    return p.program();
}

} // namespace

// Only the grid and the vertex arrays are made here; the targets wait for fit(). The grid has 17 ×
// 10 corners in clip space, from -1 to 1 both ways, and 16 × 9 cells of two triangles, so 864
// indices.
GlowPass::GlowPass()
    : extract_("glow", shaders::fullscreenVertex, shaders::glowExtractFragment),
      blur_("blur", shaders::fullscreenVertex, shaders::blurFragment),
      composite_("composite", shaders::presentVertex, shaders::compositeFragment),
      glowAdd_("glow add", shaders::presentVertex, shaders::glowAddFragment) {
    glGenVertexArrays(1, &emptyVao_);
    std::vector<glm::vec2> corners;
    for (int r = 0; r <= gridRows; ++r)
        for (int c = 0; c <= gridColumns; ++c)
            corners.emplace_back(-1.0f + 2.0f * static_cast<float>(c) / gridColumns,
                                 -1.0f + 2.0f * static_cast<float>(r) / gridRows);
    std::vector<std::uint16_t> indices;
    // Corners lie row by row, 17 to a row: column 3 of row 2 is 2 * 17 + 3 = 37.
    const auto at = [](int c, int r) { return static_cast<std::uint16_t>(r * (gridColumns + 1) + c); };
    for (int r = 0; r < gridRows; ++r)
        for (int c = 0; c < gridColumns; ++c)
            indices.insert(indices.end(), {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r), at(c + 1, r + 1), at(c, r + 1)});
    gridIndices_ = static_cast<int>(indices.size());
    glGenVertexArrays(1, &gridVao_);
    glGenBuffers(1, &gridVbo_);
    glGenBuffers(1, &gridIbo_);
    glBindVertexArray(gridVao_);
    glBindBuffer(GL_ARRAY_BUFFER, gridVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)), corners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array records the index buffer binding, so this must happen while gridVao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gridIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlowPass::~GlowPass() {
    release();
    deleteFramebuffer(sceneFbo_);
    const GLuint vaos[] = {emptyVao_, gridVao_}, buffers[] = {gridVbo_, gridIbo_};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(2, buffers);
}

// Leaves sceneFbo_ alone, as it wraps a texture that belongs to FrameTargets; fit() and the
// destructor delete it themselves.
void GlowPass::release() {
    for (int i = 0; i < 2; ++i) {
        deleteFramebuffer(fbo_[i]);
        deleteTexture(texture_[i]);
    }
    deleteFramebuffer(shrinkFbo_);
    deleteTexture(shrinkTexture_);
}

void GlowPass::fit(int sceneWidth, int sceneHeight, int divisor) {
    release();
    // The scene's targets were remade too: a new texture may reuse the old one's name.
    deleteFramebuffer(sceneFbo_);
    sceneFboTexture_ = 0;
    divisor_ = std::max(1, divisor);
    // A 1920 × 1080 scene gives 480 × 270 at divisor 4 and 240 × 135 at divisor 8. The floor of 1
    // keeps a tiny scene from asking for an empty texture.
    width_ = std::max(1, sceneWidth / divisor_);
    height_ = std::max(1, sceneHeight / divisor_);
    for (int i = 0; i < 2; ++i) {
        texture_[i] = makeTargetTexture(GL_RGBA8, width_, height_);
        fbo_[i] = makeFramebuffer(texture_[i]);
    }
    shrinkWidth_ = std::max(1, sceneWidth / 4);
    shrinkHeight_ = std::max(1, sceneHeight / 4);
    // Up to divisor 4 there is no middle step, so the extra target would go unused.
    if (divisor_ > 4) {
        shrinkTexture_ = makeTargetTexture(GL_RGBA8, shrinkWidth_, shrinkHeight_);
        shrinkFbo_ = makeFramebuffer(shrinkTexture_);
    }
}

// Returns at the first program that build() reports as newly compiled, so the caller can spread
// the compiles over several calls. A scene drawn directly without glow wants none of them.
bool GlowPass::warmOne(bool glow, bool ownTarget) {
    LazyProgram* wanted[] = {glow ? &extract_ : nullptr, glow ? &blur_ : nullptr,
                             glow && !ownTarget ? &glowAdd_ : nullptr, ownTarget ? &composite_ : nullptr};
    for (LazyProgram* p : wanted)
        if (p && p->build()) return true;
    return false;
}

void GlowPass::drawFullscreen() {
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls_;
}

void GlowPass::drawGrid() {
    glBindVertexArray(gridVao_);
    glDrawElements(GL_TRIANGLES, gridIndices_, GL_UNSIGNED_SHORT, nullptr);
    ++calls_;
}

void GlowPass::makeGlow(const FrameTargets& targets) {
    // The binds below all go to unit 0, which the samplers are set to read.
    glActiveTexture(GL_TEXTURE0);
    glm::vec2 texel(1.0f / static_cast<float>(targets.width()), 1.0f / static_cast<float>(targets.height()));
    GLuint source = targets.sceneTexture();
    // A scene drawn straight into the window has no texture to sample, so it must be blitted out
    // of framebuffer 0 whatever the divisor.
    if (targets.direct() || divisor_ > 4) {
        // Shrink the picture (glow mask in alpha) to a quarter first; the extract pass then
        // reads a quarter of the pixels, or shrinks it once more.
        GLuint from = 0;
        if (!targets.direct()) {
            // The wrapper framebuffer is kept between frames and remade only when the scene's
            // texture changes.
            if (sceneFboTexture_ != targets.sceneTexture()) {
                deleteFramebuffer(sceneFbo_);
                sceneFbo_ = makeFramebuffer(targets.sceneTexture());
                sceneFboTexture_ = targets.sceneTexture();
            }
            from = sceneFbo_;
        }
        // At divisor 4 fbo_[1] already has the quarter size, so it can take the shrunk picture:
        // the extract pass reads it before the blur overwrites it.
        const GLuint to = divisor_ > 4 ? shrinkFbo_ : fbo_[1];
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, targets.width(), targets.height(), 0, 0, shrinkWidth_, shrinkHeight_,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        source = divisor_ > 4 ? shrinkTexture_ : texture_[1];
        // Half a texel of the shrunk picture, so 1/960 across for a width of 480.
        texel = glm::vec2(0.5f / static_cast<float>(shrinkWidth_), 0.5f / static_cast<float>(shrinkHeight_));
    }
    glViewport(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
    const GlProgram& extract = built(extract_);
    extract.use();
    glUniform1i(extract.uniform("uScene"), 0);
    glUniform2fv(extract.uniform("uTexel"), 1, glm::value_ptr(texel));
    glBindTexture(GL_TEXTURE_2D, source);
    drawFullscreen();
    const GlProgram& blur = built(blur_);
    blur.use();
    glUniform1i(blur.uniform("uSource"), 0);
    const GLint step = blur.uniform("uStep");
    // Two rounds, the second twice as wide: a tight core and a soft halo, as far across
    // the screen whatever the glow's size.
    const float scale = 4.0f / static_cast<float>(divisor_);
    for (const float spread : {1.0f * scale, 2.0f * scale}) {
        // Across from texture 0 into 1, then down from 1 into 0: a pass may not sample the texture
        // it draws into, and the even number of passes ends each round in texture_[0], where
        // present() looks for it.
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
            // The window's colour is multiplied by the fragment's alpha before the glow is added,
            // so an alpha of 0.8 keeps 80% of it. The window's own alpha stays as it was.
            glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
            const GlProgram& glowAdd = built(glowAdd_);
            glowAdd.use();
            glUniform1i(glowAdd.uniform("uGlow"), 0);
            glUniform1f(glowAdd.uniform("uGlowStrength"), glowStrength);
            glBindTexture(GL_TEXTURE_2D, texture_[0]);
            drawGrid();
            glDisable(GL_BLEND);
            // The glow mask must not reach the screen as window transparency.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            // glClear obeys the colour mask, so this writes 1 to alpha and leaves the picture
            // untouched.
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // Needed on both paths: after the clear above only alpha would be writable, and the next
        // frame would lose its colours.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glViewport(0, 0, drawable.x, drawable.y);  // the scene may have had part of it
        glBindVertexArray(0);
        return calls_;
    }
    if (glow) makeGlow(targets);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    const GlProgram& composite = built(composite_);
    composite.use();
    glUniform1i(composite.uniform("uScene"), 0);
    glUniform1i(composite.uniform("uGlow"), 1);
    // Without glow this pass still has to copy the scene to the window. makeGlow() was skipped, so
    // texture_[0] may hold an older frame's glow, hence the strength of 0.
    glUniform1f(composite.uniform("uGlowStrength"), glow ? glowStrength : 0.0f);
    // Unit 1 is bound first so that unit 0 is the active one afterwards.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture_[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets.sceneTexture());
    drawGrid();
    glBindVertexArray(0);
    return calls_;
}

} // namespace np
