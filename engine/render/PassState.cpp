/*
 * Compares the GL's settings with the state at rest and joins the name of each difference with
 * commas. It only reads, so it can run between passes without disturbing them, but it needs a
 * current context.
 */
#include "engine/render/PassState.h"

#include <GLES3/gl3.h>

namespace np {

std::string glStateAwayFromRest() {
    std::string away;
    const auto note = [&away](bool wrong, const char* what) {
        if (wrong) away += (away.empty() ? "" : ", ") + std::string(what);
    };
    for (const auto& [cap, name] : {std::pair{GL_DEPTH_TEST, "depth test on"}, std::pair{GL_CULL_FACE, "culling on"},
                                    std::pair{GL_BLEND, "blending on"}, std::pair{GL_STENCIL_TEST, "stencil test on"},
                                    std::pair{GL_SCISSOR_TEST, "scissor test on"},
                                    std::pair{GL_POLYGON_OFFSET_FILL, "polygon offset on"}})
        note(glIsEnabled(cap) == GL_TRUE, name);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    note(depthWrites != GL_TRUE, "depth writes off");
    GLint rgb = 0, alpha = 0, unit = 0, vertexArray = 0;
    // Colour and alpha equations can be set apart, so both are read.
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &rgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &alpha);
    note(rgb != GL_FUNC_ADD || alpha != GL_FUNC_ADD, "a blend equation other than add");
    // The GL answers with the enum, GL_TEXTURE0 plus the unit, not with a plain index.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    note(unit != GL_TEXTURE0, "a texture unit other than 0 active");
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    note(vertexArray != 0, "a vertex array bound");
    return away;
}

} // namespace np
