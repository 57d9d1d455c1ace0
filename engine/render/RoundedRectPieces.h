#pragma once
// Splits a rounded rectangle into axis-aligned pieces: those wholly inside its outline,
// which need no per-pixel work, and those its rounded corners pass through, which test
// each pixel's distance to the corner. A software rasteriser pays for the corner test at
// every pixel it runs on: over the whole of the HUD's large shapes (the wheel, the pedals)
// it was a quarter of what the HUD cost.
#include <vector>

namespace np {

struct PieceRect {
    float x0, y0, x1, y1;  // px, y grows downwards
};

struct RoundedRectPieces {
    std::vector<PieceRect> inside;   // every pixel fully covered
    std::vector<PieceRect> corners;  // the rounded corners run through these
};

// Fills `pieces` (cleared first) for the w x h rect at (x, y) with corners rounded by
// `radius`, clamped to half the shorter side. Together the pieces tile the rect once.
void splitRoundedRect(float x, float y, float w, float h, float radius, RoundedRectPieces& pieces);

} // namespace np
