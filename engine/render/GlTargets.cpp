/*
 * Makes and deletes the textures and framebuffers that the passes render into.
 */
#include "engine/render/GlTargets.h"

namespace np {

GLuint makeTargetTexture(GLenum format, int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The storage is immutable: a target of another size needs a new texture, not a second call on
    // this one.
    glTexStorage2D(GL_TEXTURE_2D, 1, format, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

GLuint makeFramebuffer(GLuint colourTexture) {
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    return f;
}

// Zeroing the caller's name makes a repeated delete do nothing, so release code can run twice.
void deleteFramebuffer(GLuint& f) { if (f) glDeleteFramebuffers(1, &f); f = 0; }
void deleteTexture(GLuint& t) { if (t) glDeleteTextures(1, &t); t = 0; }

} // namespace np
