#pragma once
// A program compiled the first time a frame draws with it, or earlier when a pass warms it
// while a screen without a scene shows: compiling every program as the renderer starts
// would put all of them in front of the game's first picture. Needs a current context.
#include "engine/render/GlProgram.h"

namespace np {

class LazyProgram {
public:
    // The sources must outlive the program (the passes' are string constants).
    LazyProgram(const char* label, const char* vertexSource, const char* fragmentSource)
        : label_(label), vertex_(vertexSource), fragment_(fragmentSource) {}

    // Compiles the program unless it is already; true when it did just now, so the caller
    // can look up its uniforms. Throws RenderError as GlProgram does.
    bool build() {
        if (program_.id()) return false;
        program_ = GlProgram(label_, vertex_, fragment_);
        return true;
    }
    bool built() const { return program_.id() != 0; }
    // Only once built.
    const GlProgram& program() const { return program_; }

private:
    const char* label_;
    const char* vertex_;
    const char* fragment_;
    GlProgram program_;
};

} // namespace np
