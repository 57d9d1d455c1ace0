#pragma once
// Where the 3D scene of a frame is drawn. At full size without multisampling it draws
// straight into the window ("direct"): software rasterisers pay dearly for every copy
// between framebuffers. Otherwise it has a target of its own, multisampled or smaller than
// the window, which the present (GlowPass) copies onto the window. Remade when the drawable
// size or the preset asks for other targets. Main thread only, with the GL context current.
#include "engine/render/Quality.h"

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace np {

class Log;

class FrameTargets {
public:
    // Reads what the window's own framebuffer offers: its context must be current.
    explicit FrameTargets(Log& log);
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    // True when it made new targets (the glow's, sized after the scene's, must follow).
    // Throws RenderError when no scene framebuffer can be made.
    bool fit(const glm::ivec2& drawable, const QualityPreset& preset);

    // Binds the scene's framebuffer and clears colour, depth and any stencil. The clear is
    // the sky far below the horizon, which the sky pass leaves out. A camera aspect the
    // target does not share gets its centred rectangle (SceneViewport.h) as the viewport
    // and the rest cleared to `bands`; 0 takes the whole target. With
    // glowInAlpha, alpha carries the glow mask and starts at 0; without, colour writes leave
    // alpha alone from here to the present, opaque from the clear on, which saves a pass
    // over the whole window at the end.
    // Expects: at rest. Leaves: at rest, the scene's framebuffer bound, the viewport the
    // camera's rectangle.
    void bindAndClear(const glm::vec3& colour, bool glowInAlpha, float aspect, const glm::vec3& bands);
    // After the last mesh: a multisampled scene is resolved into its texture, and the GL
    // told that depth need not be kept (tiled GPUs then never write it back).
    // Expects and leaves: at rest; leaves the scene's framebuffer bound.
    void finishScene();

    bool direct() const { return direct_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Whether the scene's framebuffer has a stencil (the window's may not).
    bool hasStencil() const { return direct_ ? windowHasStencil_ : true; }
    // The scene as a texture, after finishScene; 0 when drawn direct.
    GLuint sceneTexture() const { return sceneTexture_; }

private:
    void release();
    void makeDirect(int w, int h);
    void makeOwn(int w, int h, int wantedSamples);

    Log& log_;
    bool windowHasDepth_ = false, windowHasStencil_ = false;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool direct_ = false;
    GLuint sceneFbo_ = 0, sceneColourRb_ = 0, sceneDepthRb_ = 0;  // sceneColourRb_ only with MSAA
    GLuint resolveFbo_ = 0, sceneTexture_ = 0;                    // resolveFbo_ == sceneFbo_ without MSAA
};

} // namespace np
