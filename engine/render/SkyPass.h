#pragma once
// The sky behind the course: the gradient from the horizon up, the haze and disc of the
// sun and, on starry skies, the stars. The background, drawn first over a clear in the
// sky's ground colour; the meshes then paint over it. Needs a current GL context.
#include "engine/render/LazyProgram.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

namespace np {

struct SkyView {
    glm::mat4 viewProj{1.0f};
    glm::mat4 rotationProj{1.0f};  // the lens and the camera's turn, without its position
    glm::vec3 cameraPos{0.0f};
    glm::vec3 toSun{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColour{1.0f};
    float sunStrength = 1.0f;
    int drawableHeight = 720;  // px, of the camera's picture: stars keep their size on any screen
};

class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Returns the draw calls made.
    // Expects: at rest (PassState.h), the scene's framebuffer bound and cleared. Leaves: at rest.
    int draw(const SkyDef& sky, const SkyView& view);

    // Compiles one program the sky has not used yet; false when none is left.
    bool warmOne();

private:
    const GlProgram& gradient();
    const GlProgram& sun();
    const GlProgram& stars();

    LazyProgram gradient_, sun_, stars_;
    unsigned gridVao_ = 0, gridVbo_ = 0, gridIbo_ = 0, sunVao_ = 0, sunVbo_ = 0, starVao_ = 0, starVbo_ = 0;
    int starCount_ = 0;
    struct GradientAt { int invViewProj, cameraPos, top, horizon, ground, sunDir, sunColour, sunStrength; } gradientAt_;
    struct SunAt { int rotationProj, sunDir, halfSize, sunColour, sunStrength; } sunAt_;
    struct StarAt { int rotationProj, pointSize; } starAt_;
};

} // namespace np
