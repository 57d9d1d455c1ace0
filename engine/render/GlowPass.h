#pragma once
// The end of the 3D part of a frame: bloom around what glows, and the scene onto the window.
// The glow mask (the scene's alpha) is shrunk to a quarter of the size, its brightest parts
// kept and blurred in two rounds, a tight core and a soft halo. A scene drawn straight into
// the window gets the glow added on top; a scene drawn into a target of its own is copied
// onto the window with the glow in one pass. Its programs are compiled when a quality level
// first uses them: the default level never does, and each costs the start its compile.
// Main thread only, with the GL context current.
#include "engine/render/GlProgram.h"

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

    // Remakes the glow's targets for a scene of that size.
    void fit(int sceneWidth, int sceneHeight);

    // Returns the draw calls made.
    // Expects: at rest, the scene drawn and finished (FrameTargets::finishScene).
    // Leaves: at rest, the window's framebuffer bound at the drawable's size, all four
    // colour channels written again, and the window's alpha opaque.
    int present(const FrameTargets& targets, bool glow, const glm::ivec2& drawable);

private:
    // Fills glowTexture_[0] with the blurred glow.
    void makeGlow(const FrameTargets& targets);
    void drawFullscreen();
    void release();

    GlProgram extract_, blur_, composite_, glowAdd_;
    GLuint emptyVao_ = 0;
    int width_ = 0, height_ = 0;
    std::array<GLuint, 2> fbo_{}, texture_{};
    int calls_ = 0;
};

} // namespace np
