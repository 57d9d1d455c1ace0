/*
 * Builds a car body mesh from a definition's style, size and colours. shapeOf supplies
 * proportions, and makeCarBody scales them into two side outlines extruded across the width: the
 * lower body, which carries lamps and grille, and the cabin with its glass. wheelPlacement works
 * out the wheels from the same definition but shares no result with the mesh, so a change of
 * proportions in one does not reach the other.
 */
#include "game/props/CarBody.h"

#include "engine/render/MeshPieces.h"
#include "game/props/Extrusion.h"

#include <algorithm>

namespace np {
namespace {

// Each row of shapeOf keeps hoodEnd < roofStart < roofEnd < rearBase, so the cabin outline does
// not cross itself. rearBaseHeight equals belt in every row, which keeps the cabin's base level.
struct StyleShape {
    float clearance, belt, noseTop, tailTop;      // fractions of the height
    float hoodEnd, roofStart, roofEnd, rearBase;  // fractions of the length from the nose
    float rearBaseHeight;
    int pillars;
};

StyleShape shapeOf(BodyStyle style) {
    switch (style) {
    case BodyStyle::Hatchback: return {0.11f, 0.56f, 0.46f, 0.56f, 0.30f, 0.50f, 0.86f, 0.985f, 0.56f, 1};
    case BodyStyle::Sedan: return {0.10f, 0.53f, 0.45f, 0.52f, 0.30f, 0.46f, 0.72f, 0.86f, 0.53f, 1};
    case BodyStyle::Coupe: return {0.09f, 0.52f, 0.40f, 0.50f, 0.32f, 0.52f, 0.70f, 0.90f, 0.52f, 0};
    case BodyStyle::Suv: return {0.16f, 0.58f, 0.52f, 0.58f, 0.26f, 0.40f, 0.92f, 0.99f, 0.58f, 2};
    case BodyStyle::Pickup: return {0.16f, 0.56f, 0.50f, 0.56f, 0.26f, 0.38f, 0.56f, 0.58f, 0.56f, 0};
    case BodyStyle::Van: return {0.11f, 0.48f, 0.40f, 0.48f, 0.12f, 0.26f, 0.99f, 1.0f, 0.48f, 2};
    }
    // Reached only by a value that matches no case; it gets the hatchback's proportions.
    return shapeOf(BodyStyle::Hatchback);
}

// Adds a lamp (or grille) lying on the band face from a to b of the outline, between
// u0..u1 along that edge and x0..x1 across, raised a little off the face.
void addOnFace(MeshData& mesh, const glm::vec2& a, const glm::vec2& b, float u0, float u1, float x0, float x1,
               const glm::vec4& colour, const glm::vec2& outward) {
    // Without this offset the lamp would lie in the same plane as the body face and the two would
    // flicker.
    const glm::vec2 lift = outward * 0.006f;
    const glm::vec2 p0 = a + (b - a) * u0 + lift, p1 = a + (b - a) * u1 + lift;
    addFacing(mesh, {pointAt(x0, p0), pointAt(x1, p0), pointAt(x1, p1), pointAt(x0, p1)}, colour,
              pointAt(0.0f, outward));
}

} // namespace

WheelPlacement wheelPlacement(const CarBodyDef& def) {
    WheelPlacement w;
    w.radius = std::clamp(0.23f * def.height, 0.28f, 0.42f);
    w.width = std::clamp(0.125f * def.width, 0.18f, 0.28f);
    // The wheel's outer side ends 0.03 beyond the body. At width 1.8 the wheel is 0.225 wide and
    // halfTrack is 0.8175, so the outer side is at 0.93 against a body side at 0.9.
    w.halfTrack = def.width * 0.5f - w.width * 0.5f + 0.03f;
    const float overhang = (def.style == BodyStyle::Van ? 0.16f : 0.18f) * def.length;
    w.frontZ = def.length * 0.5f - overhang;
    w.rearZ = -def.length * 0.5f + overhang;
    return w;
}

MeshData makeCarBody(const CarBodyDef& def) {
    const StyleShape s = shapeOf(def.style);
    const float L = def.length, H = def.height, hw = def.width * 0.5f;
    // zFrac runs from the nose (+Z) to the tail.
    auto p = [&](float zFrac, float yFrac) { return glm::vec2(L * 0.5f - zFrac * L, yFrac * H); };
    MeshData mesh;

    const float bumper = 0.10f;
    // The order of the points matters: the colours below go by edge, and the lamps pick their
    // edges by index. It runs from the nose along the underside, up the tail and back over the
    // top.
    const Outline lower = {
        p(0.0f, s.clearance + bumper), p(0.035f, s.clearance), p(0.965f, s.clearance),
        p(1.0f, s.clearance + bumper), p(1.0f, s.tailTop), p(0.985f, s.belt),
        p(s.hoodEnd, s.belt), p(0.015f, s.noseTop)};
    const glm::vec4& paint = def.paint;
    const glm::vec4& trim = def.trimColour;
    addExtrusion(mesh, lower, {trim, trim, trim, paint, paint, paint, paint, paint}, hw, 0.07f * def.width, paint);

    // Lamps and grille on the nose (edge 7 -> 0) and the tail (edge 3 -> 4).
    const float winding = signedArea(lower) >= 0 ? 1.0f : -1.0f;
    // Takes the perpendicular on one side of the edge; winding flips it when the outline is traced
    // the other way round, so the lamps are lifted off the body and not into it.
    auto outwardOf = [winding](const glm::vec2& a, const glm::vec2& b) {
        const glm::vec2 d = glm::normalize(b - a);
        return winding * glm::vec2(d.y, -d.x);
    };
    // Uses the same 0.07 of the width that addExtrusion was given, so change both together. At
    // width 1.8 face is 0.774: lamps span 0.426 to 0.712 and the grille ends at 0.348.
    const float face = hw - 0.07f * def.width;
    const glm::vec4 headlight{1.0f, 0.96f, 0.82f, 0.0f};
    const glm::vec4 taillight{0.75f, 0.04f, 0.05f, 0.0f};
    const glm::vec2 noseOut = outwardOf(lower[7], lower[0]);
    const glm::vec2 tailOut = outwardOf(lower[3], lower[4]);
    for (const float side : {-1.0f, 1.0f}) {
        // On side -1 the products come out in reverse order, hence the min and max below.
        const float x0 = side * face * 0.55f, x1 = side * face * 0.92f;
        // Edge 7 to 0 runs downwards, so 0.12 to 0.45 puts the headlights above the grille; edge 3
        // to 4 runs upwards, so 0.50 to 0.85 is the upper part of the tail.
        addOnFace(mesh, lower[7], lower[0], 0.12f, 0.45f, std::min(x0, x1), std::max(x0, x1), headlight, noseOut);
        addOnFace(mesh, lower[3], lower[4], 0.50f, 0.85f, std::min(x0, x1), std::max(x0, x1), taillight, tailOut);
    }
    addOnFace(mesh, lower[7], lower[0], 0.50f, 0.85f, -face * 0.45f, face * 0.45f, trim, noseOut);

    const Outline cabin = {p(s.hoodEnd, s.belt), p(s.rearBase, s.rearBaseHeight), p(s.roofEnd, 1.0f),
                           p(s.roofStart, 1.0f)};
    Glasshouse glass;
    glass.glass = def.windowColour;
    glass.frame = 0.045f * H;
    glass.pillarWidth = 0.07f * L * 0.25f + 0.04f;
    for (int i = 1; i <= s.pillars; ++i) {
        // Spaces the pillars evenly between hood end and rear base. An Suv of length 4 has two, at
        // z of about -0.013 and -0.987; they come out from front to back, the reverse of the order
        // needed.
        const float t = static_cast<float>(i) / static_cast<float>(s.pillars + 1);
        glass.pillarsZ.push_back(L * 0.5f - L * (s.hoodEnd + (s.rearBase - s.hoodEnd) * t));
    }
    std::sort(glass.pillarsZ.begin(), glass.pillarsZ.end());  // the glass is split from -Z up
    const float cabinHalf = hw * 0.9f;
    // The edges are base, rear window, roof and windscreen, so the second and fourth take the
    // window colour.
    addExtrusion(mesh, cabin, {paint, def.windowColour, paint, def.windowColour}, cabinHalf,
                 0.12f * def.width, paint, &glass);
    return mesh;
}

} // namespace np
