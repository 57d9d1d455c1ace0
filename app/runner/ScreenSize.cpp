#include "app/runner/ScreenSize.h"

#include <charconv>

namespace np {

bool parseScreenSize(const std::string& text, int& width, int& height) {
    constexpr int kLargest = 16384;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto w = std::from_chars(begin, end, width);
    if (w.ec != std::errc() || w.ptr == end || *w.ptr != 'x') return false;
    const auto h = std::from_chars(w.ptr + 1, end, height);
    return h.ec == std::errc() && h.ptr == end && width > 0 && height > 0 && width <= kLargest && height <= kLargest;
}

} // namespace np
