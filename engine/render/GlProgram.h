#pragma once
// A linked GLSL ES 3.00 program; owns the GL object. Needs a current context.
#include <GLES3/gl3.h>

namespace np {

class GlProgram {
public:
    GlProgram() = default;
    // Throws RenderError with the compiler's log, naming `label`.
    GlProgram(const char* label, const char* vertexSource, const char* fragmentSource);
    GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    ~GlProgram();

    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void use() const { glUseProgram(id_); }

    // Programs this process has compiled and linked so far (for tuning the start, and tests).
    static int linkedSoFar() { return linked_; }

private:
    GLuint id_ = 0;
    static inline int linked_ = 0;  // main thread only, as every GL call
};

} // namespace np
