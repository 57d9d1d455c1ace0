#pragma once
// Solids made by pushing a flat outline along X, the way a kerb's profile or a car's side
// view becomes a body. Outlines are convex polygons in the (z, y) plane (a point's x is its
// z), in either winding.
#include "engine/render/MeshData.h"

#include <vector>

namespace np {

using Outline = std::vector<glm::vec2>;

// The point of the outline's plane at z = zy.x, y = zy.y, moved to x.
inline glm::vec3 pointAt(float x, const glm::vec2& zy) { return {x, zy.y, zy.x}; }
// Positive for a counter-clockwise outline, negative for a clockwise one.
float signedArea(const Outline& outline);

// Side windows in an extrusion's caps: a painted frame inside the cap's edge, then glass
// split by pillars.
struct Glasshouse {
    glm::vec4 glass;
    float frame = 0;               // paint between the cap edge and the side glass
    std::vector<float> pillarsZ;   // centres of the pillars that split the side glass
    float pillarWidth = 0;
};

// Extrudes an outline along X between ±halfWidth, bevelling the long edges by `bevel`.
// edgeColours[i] colours the band from outline[i] to outline[i + 1]; caps take capColour,
// or become framed glass when a glasshouse is given.
void addExtrusion(MeshData& mesh, const Outline& outline, const std::vector<glm::vec4>& edgeColours,
                  float halfWidth, float bevel, const glm::vec4& capColour, const Glasshouse* glasshouse = nullptr);

} // namespace np
