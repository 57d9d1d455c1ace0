#include "game/flow/AspectRatio.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace np {

namespace {

struct Search {
    Vec2 ratio{0.0f, 1.0f};
    float v = 0; // the last product tried, unrounded
};

Search search(float width, float height) {
    Search s;
    if (!(width > 0) || !(height > 0)) return s;
    float f = width / height;
    if (!std::isfinite(f)) return s;
    // Some multiplier up to 200 always lands within 0.005 of a whole number, so this ends.
    for (int i = 1;; ++i) {
        float v = f * float(i);
        // nearbyint rounds halves to even in the default rounding mode.
        double r = std::nearbyint(double(v) * 100.0) / 100.0;
        float n = std::nearbyint(v);
        if (r == double(n)) {
            s.ratio = {float(r), float(i)};
            s.v = v;
            return s;
        }
    }
}

// A float in its shortest exact text: 16 for 16.0, 216.99733 for the 1334 x 750 search.
std::string text(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

void report(const Search& s, const std::string& w, const std::string& h, Log& log) {
    log.write("Aspect ratio is " + text(s.v) + ":" + std::to_string(int(s.ratio.y)) + " (Resolution: " + w + "x" + h +
              ")");
}

} // namespace

Vec2 AspectRatio::GetAspectRatio(int x, int y) { return search(float(x), float(y)).ratio; }

Vec2 AspectRatio::GetAspectRatio(Vec2 xy) { return search(xy.x, xy.y).ratio; }

Vec2 AspectRatio::GetAspectRatio(int x, int y, bool debug, Log& log) {
    Search s = search(float(x), float(y));
    if (debug) report(s, std::to_string(x), std::to_string(y), log);
    return s.ratio;
}

Vec2 AspectRatio::GetAspectRatio(Vec2 xy, bool debug, Log& log) {
    Search s = search(xy.x, xy.y);
    if (debug) report(s, text(xy.x), text(xy.y), log);
    return s.ratio;
}

} // namespace np
