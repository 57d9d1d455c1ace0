/*
 * Loads an animation file's text, checking first that it exists so that a missing file gets its
 * own plain message.
 */
#include "engine/anim/JsonFile.h"

#include "engine/content/Content.h"

namespace np {

std::string readAnimationFile(const Content& content, const std::string& name) {
    auto path = content.path("animations", name);
    std::string shown = content.shown(path);
    if (!content.exists("animations", name)) throw ContentError(shown + ": no such file");
    return readTextFile(path, shown);
}

} // namespace np
