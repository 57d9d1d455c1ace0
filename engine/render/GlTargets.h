#pragma once
// The GL objects the passes draw into. Needs a current GL context.
#include <GLES3/gl3.h>

namespace np {

// A single-level texture for a render target, filtered linearly and clamped at the edges.
GLuint makeTargetTexture(GLenum format, int w, int h);
// A framebuffer drawing into that colour texture; leaves it bound.
GLuint makeFramebuffer(GLuint colourTexture);
// Each deletes what it is given, if anything, and zeroes the name.
void deleteFramebuffer(GLuint& f);
void deleteTexture(GLuint& t);

} // namespace np
