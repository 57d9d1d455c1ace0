/*
 * Turns a flat outline into a solid along X: a quad per edge for the long sides, optional bevel
 * strips, then a cap at each end. The caps use shrunken copies made by inset, which keeps the
 * corner count so that corner i of one outline pairs with corner i of the next. With a glasshouse
 * each cap becomes a painted ring around glass, which clipZ cuts along z into panes and pillars.
 */
#include "game/props/Extrusion.h"

#include "engine/render/MeshPieces.h"

#include <algorithm>

namespace np {

// Shoelace sum; the modulo joins the last corner to the first. The square (0,0), (1,0), (1,1),
// (0,1) gives +1, its reverse -1, an empty outline 0.
float signedArea(const Outline& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

namespace {

// Moves every edge of a convex outline inwards by `by`, keeping edges parallel.
Outline inset(const Outline& outline, float by) {
    const float winding = signedArea(outline) >= 0 ? 1.0f : -1.0f;
    const std::size_t n = outline.size();
    std::vector<glm::vec2> inward(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 d = glm::normalize(outline[(i + 1) % n] - outline[i]);
        // (-d.y, d.x) points to the left of the edge, which is inwards for a counter-clockwise
        // outline; winding flips it for a clockwise one.
        inward[i] = winding * glm::vec2(-d.y, d.x);
    }
    Outline result(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& a = inward[(i + n - 1) % n];
        const glm::vec2& b = inward[i];
        // The miter: the offset that moves both adjacent edges by `by`; capped at sharp corners.
        const float denominator = std::max(0.35f, 1.0f + glm::dot(a, b));
        // At a right angle the normals (1, 0) and (0, 1) have dot 0, so by = 0.1 moves the corner
        // by (0.1, 0.1), which is 0.1 from each edge.
        result[i] = outline[i] + by * (a + b) / denominator;
    }
    // An edge shorter than the inset turns inside out; shrink it to a point instead.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (glm::dot(result[j] - result[i], outline[j] - outline[i]) <= 0) result[i] = result[j] = (result[i] + result[j]) * 0.5f;
    }
    return result;
}

// Keeps the part of a convex outline with z on one side of `z`.
Outline clipZ(const Outline& outline, float z, bool keepBelow) {
    Outline result;
    auto inside = [&](const glm::vec2& p) { return keepBelow ? p.x <= z : p.x >= z; };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % outline.size()];
        if (inside(a)) result.push_back(a);
        // An edge is cut only when its ends fall on different sides, so b.x - a.x cannot be zero
        // here. From z 0 to 2, cut at 0.5, t is 0.25.
        if (inside(a) != inside(b)) {
            const float t = (z - a.x) / (b.x - a.x);
            result.push_back(a + t * (b - a));
        }
    }
    return result;
}

std::vector<glm::vec3> capAt(float x, const Outline& outline) {
    std::vector<glm::vec3> corners;
    for (const glm::vec2& p : outline) corners.push_back(pointAt(x, p));
    return corners;
}

} // namespace

void addExtrusion(MeshData& mesh, const Outline& outline, const std::vector<glm::vec4>& edgeColours,
                  float halfWidth, float bevel, const glm::vec4& capColour, const Glasshouse* glasshouse) {
    // In a convex outline the average of the corners lies within it, which gives a reference for
    // telling outward from inward. The outline must not be empty, and edgeColours needs an entry
    // for each corner.
    glm::vec2 centre(0.0f);
    for (const glm::vec2& p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    const glm::vec3 inside = pointAt(0.0f, centre);
    // The bevel is taken out of halfWidth, not added to it: with 0.9 and 0.1 the long sides end at
    // ±0.8 and the caps sit at ±0.9.
    const float bandHalf = halfWidth - bevel;
    const Outline capOutline = bevel > 0 ? inset(outline, bevel) : outline;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        addOutward(mesh, {pointAt(-bandHalf, outline[i]), pointAt(bandHalf, outline[i]),
                          pointAt(bandHalf, outline[j]), pointAt(-bandHalf, outline[j])},
                   edgeColours[i], inside);
        if (bevel <= 0) continue;
        // Beside a windscreen or rear window the bevel is the pillar: paint, not glass.
        const bool glassEdge = glasshouse && edgeColours[i] == glasshouse->glass;
        for (const float side : {-1.0f, 1.0f}) {
            addOutward(mesh,
                       {pointAt(side * bandHalf, outline[i]), pointAt(side * bandHalf, outline[j]),
                        pointAt(side * halfWidth, capOutline[j]), pointAt(side * halfWidth, capOutline[i])},
                       glassEdge ? capColour : edgeColours[i], inside);
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * halfWidth;
        const glm::vec3 out(side, 0.0f, 0.0f);
        if (!glasshouse) {
            addFacing(mesh, capAt(x, capOutline), capColour, out);
            continue;
        }
        const Outline glass = inset(capOutline, glasshouse->frame);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            addFacing(mesh,
                      {pointAt(x, capOutline[i]), pointAt(x, capOutline[j]), pointAt(x, glass[j]), pointAt(x, glass[i])},
                      capColour, out);
        }
        // Split the glass at each pillar: glass, paint, glass, ...
        Outline rest = glass;
        // Pillars must come in ascending z, since each pass keeps only the glass beyond the pillar
        // just handled. Glass from -1 to 1 with a pillar 0.1 wide at 0 gives a pane up to -0.05, a
        // post up to 0.05 and the rest as the last pane.
        for (const float pillar : glasshouse->pillarsZ) {
            const float h = glasshouse->pillarWidth * 0.5f;
            const Outline pane = clipZ(rest, pillar - h, true);
            if (pane.size() >= 3) addFacing(mesh, capAt(x, pane), glasshouse->glass, out);
            const Outline post = clipZ(clipZ(rest, pillar - h, false), pillar + h, true);
            if (post.size() >= 3) addFacing(mesh, capAt(x, post), capColour, out);
            rest = clipZ(rest, pillar + h, false);
        }
        if (rest.size() >= 3) addFacing(mesh, capAt(x, rest), glasshouse->glass, out);
    }
}

} // namespace np
