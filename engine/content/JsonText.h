#pragma once
// Content files are JSON; a fault in one is one ContentError line that names the file and
// the line and column, since that is where a person looks. Every reader of a content file
// goes through here, so every kind of file refuses the same faults: bad syntax, a number
// too large for a double, and nesting deeper than kJsonMaxDepth.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace np {

// No content file nests lists and objects this deep; a deeper one is refused.
inline constexpr int kJsonMaxDepth = 64;

// Throws ContentError naming shownPath and the line and column of the fault.
nlohmann::json parseJsonText(const std::string& text, const std::string& shownPath);
// The whole file as text; throws ContentError "<shownPath>: cannot be read".
std::string readTextFile(const std::filesystem::path& path, const std::string& shownPath);

} // namespace np
