#pragma once
// A screen size as the player writes it: "1280x720", width then height in pixels.
#include <string>

namespace np {

// False unless both sides are whole numbers from 1 to 16384.
bool parseScreenSize(const std::string& text, int& width, int& height);

} // namespace np
