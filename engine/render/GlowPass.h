#pragma once
// The end of the 3D part of a frame: bloom around what glows, and the scene onto the window.
// The glow mask (the scene's alpha) is shrunk to a quarter of the size (an eighth on a
// software rasteriser, QualityPreset::glowDivisor), its brightest parts kept and blurred in
// two rounds, a tight core and a soft halo. A scene drawn straight into the window gets the
// glow added on top; a scene drawn into a target of its own is copied onto the window with
// the glow in one pass. Both cover the screen with a grid that carries the vignette at its
// corners. Its programs are compiled when a quality level first uses them (or warmed
// early, warmOne()): the default level never does, and each costs the start its compile.
// Main thread only, with the GL context current.
#include "engine/render/LazyProgram.h"

#include <array>

#include <glm/glm.hpp>

namespace np {

class FrameTargets;

class GlowPass {
public:
    GlowPass();
    ~GlowPass();
    GlowPass(const GlowPass&) = delete;
    GlowPass& operator=(const GlowPass&) = delete;

    // Remakes the glow's targets for a scene of that size, blurred at 1/divisor of it.
    void fit(int sceneWidth, int sceneHeight, int divisor);
    int divisor() const { return divisor_; }

    // Returns the draw calls made.
    // Expects: at rest, the scene drawn and finished (FrameTargets::finishScene).
    // Leaves: at rest, the window's framebuffer bound at the drawable's size, all four
    // colour channels written again, and the window's alpha opaque.
    int present(const FrameTargets& targets, bool glow, const glm::ivec2& drawable);

    // Compiles one program a frame drawn so will use and none has yet, drawing nothing;
    // false when none is left. ownTarget: the scene is drawn into a target of its own.
    bool warmOne(bool glow, bool ownTarget);

private:
    // Fills texture_[0] with the blurred glow.
    void makeGlow(const FrameTargets& targets);
    void drawFullscreen();
    void drawGrid();
    void release();

    LazyProgram extract_, blur_, composite_, glowAdd_;
    GLuint emptyVao_ = 0, gridVao_ = 0, gridVbo_ = 0, gridIbo_ = 0;
    int gridIndices_ = 0;
    int divisor_ = 0, width_ = 0, height_ = 0;
    std::array<GLuint, 2> fbo_{}, texture_{};
    // A quarter of the scene, the first step down to an eighth; and the scene's own
    // texture as a framebuffer to shrink from, when it is not drawn in the window.
    GLuint shrinkFbo_ = 0, shrinkTexture_ = 0, sceneFbo_ = 0, sceneFboTexture_ = 0;
    int shrinkWidth_ = 0, shrinkHeight_ = 0;
    int calls_ = 0;
};

} // namespace np
