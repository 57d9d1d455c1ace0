#pragma once
// Reading the animation module's JSON files: the whole text, and parse faults turned into
// one "FILE: line L, column C: ..." ContentError line like the screen files give.
#include <string>

#include <nlohmann/json.hpp>

namespace np {

class Content;

// content/animations/<name>.json as text; throws ContentError when it is missing or unreadable.
std::string readAnimationFile(const Content& content, const std::string& name);
// Throws ContentError naming shownPath and the line and column of the fault.
nlohmann::json parseJsonText(const std::string& text, const std::string& shownPath);

} // namespace np
