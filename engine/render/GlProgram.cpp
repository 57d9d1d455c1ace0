/*
 * Builds a GL program from two shader sources, throwing with the driver's log when either stage or
 * the link fails. Each failure path deletes the GL objects made so far.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/RenderError.h"

#include <string>
#include <utility>

namespace np {
namespace {

GLuint compile(const char* label, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw RenderError(std::string("shader ") + label + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* label, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(label, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // The vertex shader is a bare name with no owner, so a failing fragment compile would leak it.
    try {
        fs = compile(label, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Shaders still attached are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // A constructor that throws never gets its destructor run, so the program must go here.
        glDeleteProgram(id_);
        id_ = 0;
        throw RenderError(std::string("shader ") + label + " does not link: " + log);
    }
    ++linked_;
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // The program held before passes to `other`, whose destructor deletes it.
    std::swap(id_, other.id_);
    return *this;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

} // namespace np
