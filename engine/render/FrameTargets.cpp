/*
 * Chooses between drawing the scene into the window and into a framebuffer of its own, then clears
 * and closes that target each frame. fit comes first, as it sets the size and mode the other calls
 * read; bindAndClear precedes the meshes and finishScene follows them, after which sceneTexture
 * holds the picture unless drawing is direct. Rebuilding starts with release, and the new size is
 * stored only once the targets are complete.
 */
#include "engine/render/FrameTargets.h"

#include "engine/log/Log.h"
#include "engine/render/GlTargets.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneViewport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace np {

namespace {
void deleteRenderbuffer(GLuint& r) { if (r) glDeleteRenderbuffers(1, &r); r = 0; }
} // namespace

FrameTargets::FrameTargets(Log& log) : log_(log) {
    // The bit counts queried below describe the bound framebuffer, so the window's must be bound
    // first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthBits = 0, alphaBits = 0, stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    windowHasDepth_ = depthBits >= 16 && alphaBits >= 8;  // alpha carries the glow mask
    windowHasStencil_ = stencilBits >= 8;
}

FrameTargets::~FrameTargets() { release(); }

// Sizes are rounded and at least 1: 1280x720 at scale 0.75 gives 960x540, and a 0x0 drawable gives
// 1x1, which rules out direct drawing. The sample count is not compared when direct, since
// makeDirect stores 0 whatever the preset says.
bool FrameTargets::fit(const glm::ivec2& drawable, const QualityPreset& preset) {
    const float scale = preset.renderScale;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.x) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.y) * scale)));
    const bool wantDirect = windowHasDepth_ && preset.msaaSamples <= 1 && w == drawable.x && h == drawable.y;
    if (w == width_ && h == height_ && wantDirect == direct_ && (wantDirect || samples_ == preset.msaaSamples))
        return false;
    if (wantDirect) makeDirect(w, h);
    else makeOwn(w, h, preset.msaaSamples);
    return true;
}

void FrameTargets::release() {
    // Without multisampling both names are the same framebuffer, which is then deleted once,
    // through sceneFbo_.
    if (resolveFbo_ != sceneFbo_) deleteFramebuffer(resolveFbo_);
    resolveFbo_ = 0;
    deleteFramebuffer(sceneFbo_);
    deleteRenderbuffer(sceneColourRb_);
    deleteRenderbuffer(sceneDepthRb_);
    deleteTexture(sceneTexture_);
    // fit never asks for a width of 0, so after a release, or a makeOwn that threw, its next call
    // builds again.
    width_ = height_ = 0;
    samples_ = -1;
}

void FrameTargets::makeDirect(int w, int h) {
    release();
    width_ = w;
    height_ = h;
    samples_ = 0;
    direct_ = true;
}

void FrameTargets::makeOwn(int w, int h, int wantedSamples) {
    release();
    direct_ = false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Colour and depth must both use this one count, or the framebuffer is incomplete.
    const int s = std::min(wantedSamples, static_cast<int>(maxSamples));
    sceneTexture_ = makeTargetTexture(GL_RGBA8, w, h);
    resolveFbo_ = makeFramebuffer(sceneTexture_);
    glGenRenderbuffers(1, &sceneDepthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthRb_);
    if (s > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
        glGenRenderbuffers(1, &sceneColourRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColourRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glGenFramebuffers(1, &sceneFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColourRb_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        sceneFbo_ = resolveFbo_;
    }
    // Attaches to the framebuffer bound now: sceneFbo_ when multisampled, otherwise the one
    // makeFramebuffer has to leave bound.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (s > 1) {
            log_.write("render: " + std::to_string(s) + "x multisampling unavailable, drawing without it");
            // The nested call releases the half-built targets first; with 0 samples it cannot come
            // back here, and a second failure throws.
            makeOwn(w, h, 0);
            return;
        }
        throw RenderError("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " scene framebuffer");
    }
    width_ = w;
    height_ = h;
    // Keeps the requested count, not the clamped one, because fit compares it with the preset:
    // with 8 asked and a limit of 4, storing 4 would rebuild on every fit.
    samples_ = wantedSamples;
}

void FrameTargets::bindAndClear(const glm::vec3& colour, bool glowInAlpha, float aspect, const glm::vec3& bands) {
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : sceneFbo_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the depth mask, so depth would stay uncleared with writes off.
    glDepthMask(GL_TRUE);
    const float alpha = glowInAlpha ? 0.0f : 1.0f;
    const ViewportRect scene = sceneViewport(width_, height_, aspect);
    const bool whole = scene == ViewportRect{0, 0, width_, height_};
    // With bands, the whole target takes their colour first and the camera's rectangle is cleared
    // over it.
    const glm::vec3 first = whole ? colour : bands;
    glClearColor(first.r, first.g, first.b, alpha);
    GLbitfield clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    // Depth and stencil share their pixels: clearing one alone would have to keep the other.
    if (hasStencil()) {
        // The stencil clear obeys its write mask too, so all eight bits are opened.
        glStencilMask(0xff);
        glClearStencil(0);
        clear |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(clear);
    if (!whole) {
        // GL counts rows from the bottom.
        const GLint y = height_ - scene.y - scene.h;
        // glClear ignores the viewport; only the scissor confines it. Depth and stencil were
        // already cleared everywhere, so colour is enough here.
        glEnable(GL_SCISSOR_TEST);
        glScissor(scene.x, y, scene.w, scene.h);
        glClearColor(colour.r, colour.g, colour.b, alpha);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glViewport(scene.x, y, scene.w, scene.h);
    }
    // Must follow the clears: the colour mask applies to glClear as well, and alpha would miss its
    // 1.
    if (!glowInAlpha) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void FrameTargets::finishScene() {
    if (direct_) {
        // The window's framebuffer names its buffers GL_DEPTH; framebuffer objects use
        // GL_DEPTH_ATTACHMENT, as below.
        const GLenum depth = GL_DEPTH;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
        return;
    }
    if (sceneFbo_ != resolveFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Resolving samples needs equal source and destination rectangles, hence no scaling here.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    // Rejoins the read and draw bindings the resolve split, so the invalidation hits the scene's
    // depth and not resolveFbo_.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
}

} // namespace np
