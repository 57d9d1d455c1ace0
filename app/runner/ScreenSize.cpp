/*
 * Reads a screen size and answers with the fault in words; after a fault the caller's width and
 * height may already be overwritten.
 */
#include "app/runner/ScreenSize.h"

#include <charconv>

namespace np {

std::string parseScreenSize(const std::string& text, int& width, int& height) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto w = std::from_chars(begin, end, width);
    // The end is tested before the character is read: in "1280" nothing follows the number.
    const bool shaped = w.ec == std::errc() && w.ptr != end && *w.ptr == 'x';
    const auto h = shaped ? std::from_chars(w.ptr + 1, end, height) : std::from_chars_result{end, std::errc::invalid_argument};
    if (!shaped || h.ec != std::errc() || h.ptr != end || width <= 0 || height <= 0)
        return "expected WIDTHxHEIGHT in pixels, such as 1280x720";
    if (width > kLargestScreenSide || height > kLargestScreenSide)
        return "at most " + std::to_string(kLargestScreenSide) + " pixels on a side";
    return "";
}

} // namespace np
