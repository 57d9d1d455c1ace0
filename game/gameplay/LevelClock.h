#pragma once
// The level clock as the HUD shows it: minutes and seconds, "mm:ss", minutes never wrapped
// into hours (6000 s shows "100:00").
#include <string>

namespace np {

// Whole seconds of the clock, truncated toward zero.
inline int clockSeconds(float time) { return static_cast<int>(time); }

inline std::string clockText(int s) {
    int m = s / 60;
    int r = s - 60 * m;
    std::string minutes = (s <= 599 ? "0" : "") + std::to_string(m);
    std::string seconds = (r <= 9 ? "0" : "") + std::to_string(r);
    return minutes + ":" + seconds;
}

} // namespace np
