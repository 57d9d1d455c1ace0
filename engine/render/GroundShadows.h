#pragma once
// Shadows of the standing meshes on the ground plane, without a shadow map: each caster is
// drawn again squashed flat along the sun's rays onto the ground and darkens what it covers,
// once per pixel however many triangles land there (the stencil counts). It costs only the
// shadowed pixels, where a shadow map costs a lookup at every pixel of the scene; what it
// cannot do is throw a shadow onto another standing mesh. A step of the scene pass
// (ScenePass.h). Needs a current GL context.
#include "engine/render/LazyProgram.h"

#include <glm/glm.hpp>

namespace np {

class GroundShadows {
public:
    GroundShadows();

    // The flattening for this frame; false when the sun is too low (or below the ground) to
    // throw shadows onto it. `darkness` is the share of the light a shadow takes away.
    bool begin(const glm::mat4& viewProj, const glm::vec3& lightTravel, float darkness, float fogStart,
               float fogScale, bool useStencil);
    // Before an instanced draw of `count` casters sharing a mesh (at most
    // shaders::groundShadowCastersPerDraw): their poses, and strengths 0..1 that fade each
    // shadow out.
    void setCasters(const glm::mat4* worlds, const float* strengths, int count);
    void end();

    // How much of the ground's light the sun gives, so shadows fade as it weakens.
    static float darknessFor(const glm::vec3& lightTravel, const glm::vec3& sunColour, const glm::vec3& ambient);
    // A caster's shadow reaches no further than this from its own centre, in units of its radius.
    static float reachFor(const glm::vec3& lightTravel);

    // Compiles the program if no frame has thrown a shadow yet; false when it is built.
    bool warm();

private:
    const GlProgram& program();

    LazyProgram program_;
    int models_ = -1, strengths_ = -1, viewProj_ = -1, light_ = -1, height_ = -1, fog_ = -1, darkness_ = -1;
    bool stencil_ = false;
};

} // namespace np
