#include "engine/render/RoundedRectPieces.h"

#include <algorithm>
#include <cmath>

namespace np {
namespace {

void add(std::vector<PieceRect>& list, float x0, float y0, float x1, float y1) {
    if (x1 > x0 && y1 > y0) list.push_back({x0, y0, x1, y1});
}

} // namespace

void splitRoundedRect(float x, float y, float w, float h, float radius, RoundedRectPieces& pieces) {
    pieces.inside.clear();
    pieces.corners.clear();
    if (w <= 0 || h <= 0) return;
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float x1 = x + w, y1 = y + h;
    // The cross between the corners.
    add(pieces.inside, x + r, y, x1 - r, y1);
    add(pieces.inside, x, y + r, x + r, y1 - r);
    add(pieces.inside, x1 - r, y + r, x1, y1 - r);
    // Within each r x r corner square, the square next to the arc's centre whose far
    // corner is still half a pixel inside the arc is fully covered too: for a round
    // shape (the wheel) that is half of the area.
    const float s = std::max(0.0f, (r - 0.5f) * 0.70710678f);
    for (const bool right : {false, true}) {
        for (const bool bottom : {false, true}) {
            // The corner square, and the arc's centre at its inner corner.
            const float sx0 = right ? x1 - r : x, sx1 = right ? x1 : x + r;
            const float sy0 = bottom ? y1 - r : y, sy1 = bottom ? y1 : y + r;
            const float cx = right ? sx0 : sx1, cy = bottom ? sy0 : sy1;
            const float ix0 = right ? cx : cx - s, ix1 = right ? cx + s : cx;
            const float iy0 = bottom ? cy : cy - s, iy1 = bottom ? cy + s : cy;
            add(pieces.inside, ix0, iy0, ix1, iy1);
            // The rest of the corner square: the rows beyond the inner square, then the
            // columns beside it.
            add(pieces.corners, sx0, bottom ? iy1 : sy0, sx1, bottom ? sy1 : iy0);
            add(pieces.corners, right ? ix1 : sx0, iy0, right ? sx1 : ix0, iy1);
        }
    }
}

} // namespace np
