#pragma once
// A screen size as the player writes it: "1280x720", width then height in pixels.
#include <string>

namespace np {

// The largest side of a window or an off-screen picture: 8192 x 8192 is 256 MB of pixels
// before the renderer's own buffers, more than any phone's screen.
inline constexpr int kLargestScreenSide = 8192;

// "" with width and height set, or what is wrong with the text (for an error line).
std::string parseScreenSize(const std::string& text, int& width, int& height);

} // namespace np
