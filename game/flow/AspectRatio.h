#pragma once
// The screen's aspect ratio as a small pair x : y, found by trying multipliers 1, 2, 3, ...
// of width / height until the product lies within rounding distance (0.005) of a whole
// number: 1920 x 1080 gives 16 : 9, 1334 x 750 gives 217 : 122. x is rounded to two
// decimals, y is the multiplier.
//
// A width or height that is not positive (or a ratio that is not finite) has no ratio:
// the answer is (0, 1), and a camera aspect of 0 means "follow the drawable".
#include "engine/core/Math.h"

namespace np {

class Log;

struct AspectRatio {
    static Vec2 GetAspectRatio(int x, int y);
    static Vec2 GetAspectRatio(Vec2 xy);
    // With debug, writes "Aspect ratio is 16:9 (Resolution: 1920x1080)" to the log.
    static Vec2 GetAspectRatio(int x, int y, bool debug, Log& log);
    static Vec2 GetAspectRatio(Vec2 xy, bool debug, Log& log);
};

} // namespace np
