#include "engine/render/GroundShadows.h"

#include "engine/render/Shaders.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace np {
namespace {

// Just above the painted lines and decals, so shadows darken them too.
constexpr float shadowHeight = 0.035f;
// Below this steepness of the rays the shadows would stretch across the whole course.
constexpr float lowestSun = 0.15f;

float luminance(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }

} // namespace

GroundShadows::GroundShadows()
    : program_("ground shadows", shaders::groundShadowVertex, shaders::groundShadowFragment) {}

const GlProgram& GroundShadows::program() {
    const GlProgram& p = program_.program();
    if (program_.build()) {
        models_ = p.uniform("uModels");
        strengths_ = p.uniform("uStrengths");
        viewProj_ = p.uniform("uViewProj");
        light_ = p.uniform("uLight");
        height_ = p.uniform("uHeight");
        fog_ = p.uniform("uFog");
        darkness_ = p.uniform("uDarkness");
    }
    return p;
}

bool GroundShadows::warm() {
    if (program_.built()) return false;
    program();
    return true;
}

float GroundShadows::darknessFor(const glm::vec3& lightTravel, const glm::vec3& sunColour, const glm::vec3& ambient) {
    const float len = glm::length(lightTravel);
    if (len <= 0) return 0;
    const float onGround = std::max(0.0f, -lightTravel.y / len) * luminance(sunColour);
    const float total = onGround + luminance(ambient);
    // A little light always scatters in beneath a body: a shadow never goes quite black.
    return total > 0 ? 0.85f * onGround / total : 0.0f;
}

float GroundShadows::reachFor(const glm::vec3& lightTravel) {
    const float len = glm::length(lightTravel);
    const float steep = len > 0 ? std::max(lowestSun, -lightTravel.y / len) : 1.0f;
    return 1.0f + std::sqrt(1.0f - steep * steep) / steep;
}

bool GroundShadows::begin(const glm::mat4& viewProj, const glm::vec3& lightTravel, float darkness, float fogStart,
                          float fogScale, bool useStencil) {
    const float len = glm::length(lightTravel);
    if (len <= 0 || -lightTravel.y / len < lowestSun || darkness <= 0.0f) return false;
    program().use();
    const glm::vec3 l = lightTravel / len;
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(light_, 1, glm::value_ptr(l));
    glUniform1f(height_, shadowHeight);
    glUniform2f(fog_, fogStart, fogScale);
    glUniform1f(darkness_, darkness);
    // Depth tested against what stands in front, never written: shadows are not surfaces.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    // Squashed flat, a closed mesh covers its shadow twice: once with the faces the light
    // falls on, once with those turned away. The camera looks at the ground from the
    // light's side, so the lit faces keep their front-facing turn and the rest can be
    // culled: half the triangles, the same shadow.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    stencil_ = useStencil;
    if (stencil_) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    }
    return true;
}

void GroundShadows::setCasters(const glm::mat4* worlds, const float* strengths, int count) {
    glUniformMatrix4fv(models_, count, GL_FALSE, glm::value_ptr(worlds[0]));
    glUniform1fv(strengths_, count, strengths);
}

void GroundShadows::end() {
    if (stencil_) glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace np
