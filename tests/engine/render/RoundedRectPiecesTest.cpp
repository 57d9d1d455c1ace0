/*
 * Checks splitRoundedRect by geometry alone. The pieces must lie within the rect, must not overlap
 * and must add up to its area, which together mean that they tile it. The plain inside pieces must
 * also stay within the rounded outline, measured by a signed distance. A second test covers a rect
 * of no width.
 */
#include "engine/render/RoundedRectPieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace np {
namespace {

// Signed distance from the outline of the rounded rect: negative inside.
float distanceFromOutline(float px, float py, float x, float y, float w, float h, float r) {
    // Distances are folded about the centre, so one quadrant stands for all four. For the button
    // case, its corner (10, 20) gives qx = 65 - 47 = 18 and qy = 40 - 22 = 18, so the result is
    // about 25.5 - 18 = 7.5, outside.
    const float qx = std::abs(px - (x + w * 0.5f)) - (w * 0.5f - r);
    const float qy = std::abs(py - (y + h * 0.5f)) - (h * 0.5f - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float areaOf(const PieceRect& p) { return (p.x1 - p.x0) * (p.y1 - p.y0); }

bool overlap(const PieceRect& a, const PieceRect& b) {
    // Strict comparisons let neighbours share an edge without counting as overlapping.
    return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}

TEST(RoundedRectPieces, TileTheRectOnceAndKeepThePlainPiecesInsideTheCorners) {
    struct Case {
        const char* name;
        float x, y, w, h, radius;
    };
    const Case cases[] = {
        {"button", 10, 20, 130, 80, 18},
        {"round", 0.5f, 0, 260, 260, 130},
        {"radius past half the short side clamps", 0, 0, 230, 26, 40},
        {"square corners", 3, 4, 50, 20, 0},
        {"a pixel wide", 0, 0, 1, 40, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundedRectPieces pieces;
        splitRoundedRect(c.x, c.y, c.w, c.h, c.radius, pieces);
        EXPECT_EQ(pieces.corners.empty(), c.radius == 0);
        std::vector<PieceRect> all = pieces.inside;
        all.insert(all.end(), pieces.corners.begin(), pieces.corners.end());
        float area = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            area += areaOf(all[i]);
            EXPECT_GE(all[i].x0, c.x);
            EXPECT_LE(all[i].x1, c.x + c.w);
            EXPECT_GE(all[i].y0, c.y);
            EXPECT_LE(all[i].y1, c.y + c.h);
            for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(overlap(all[i], all[j])) << i << " " << j;
        }
        EXPECT_NEAR(area, c.w * c.h, c.w * c.h * 1e-5f);
        // The outline uses the clamped radius: 230 by 26 with radius 40 gives 13.
        const float r = std::min(c.radius, std::min(c.w, c.h) * 0.5f);
        // The outline is convex, so a piece whose four corners are inside lies inside entirely.
        for (const PieceRect& p : pieces.inside)
            for (const float px : {p.x0, p.x1})
                for (const float py : {p.y0, p.y1})
                    EXPECT_LE(distanceFromOutline(px, py, c.x, c.y, c.w, c.h, r), 1e-3f) << px << "," << py;
    }
}

TEST(RoundedRectPieces, AnEmptyRectHasNone) {
    RoundedRectPieces pieces;
    splitRoundedRect(0, 0, 10, 10, 3, pieces);
    // The same pieces are passed again while still filled, so the split must clear what the first
    // call left.
    splitRoundedRect(0, 0, 0, 10, 3, pieces);
    EXPECT_TRUE(pieces.inside.empty());
    EXPECT_TRUE(pieces.corners.empty());
}

} // namespace
} // namespace np
