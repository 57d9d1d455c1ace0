#pragma once
// Reading the animation module's JSON files (parse faults: engine/content/JsonText.h).
#include <string>

#include "engine/content/JsonText.h"

namespace np {

class Content;

// content/animations/<name>.json as text; throws ContentError when it is missing or unreadable.
std::string readAnimationFile(const Content& content, const std::string& name);

} // namespace np
