/*
 * Reads safe area insets from text and checks that they fit a screen.
 */
#include "app/runner/SafeAreaText.h"

#include <charconv>

namespace np {

bool parseSafeArea(const std::string& text, SafeInsets& insets) {
    constexpr int kLargest = 16384;
    const char* at = text.data();
    const char* end = at + text.size();
    SafeInsets read;
    float* into[] = {&read.left, &read.top, &read.right, &read.bottom};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ',') return false;
            ++at;
        }
        int v = 0;
        const auto r = std::from_chars(at, end, v);
        if (r.ec != std::errc() || v < 0 || v > kLargest) return false;
        *into[i] = float(v);
        at = r.ptr;
    }
    if (at != end) return false;
    // Copied last, so a bad text such as "1,2,3" leaves the caller's insets as they were.
    insets = read;
    return true;
}

bool leavesRoom(const SafeInsets& insets, int width, int height) {
    // Strictly less: 640 left and 640 right on a 1280 wide screen leave no column and are refused.
    return insets.left + insets.right < float(width) && insets.top + insets.bottom < float(height);
}

} // namespace np
