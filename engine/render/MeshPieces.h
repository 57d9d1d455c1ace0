#pragma once
// The pieces the mesh builders put meshes together from, for any code that makes a mesh of
// its own: flat polygons turned to face a way, smooth bands and flat discs around the Y axis,
// strips lying on the ground. Metres; +Y up.
#include "engine/render/MeshData.h"

#include <vector>

namespace np {

// A flat polygon whose normal points along `towards` (the corners may come in either order).
void addFacing(MeshData& mesh, std::vector<glm::vec3> corners, const glm::vec4& colour, const glm::vec3& towards);
// The same, facing away from a point inside a convex solid.
void addOutward(MeshData& mesh, std::vector<glm::vec3> corners, const glm::vec4& colour, const glm::vec3& inside);
// A smooth band around the Y axis from radius r0 at y0 to radius r1 at y1.
void addBand(MeshData& mesh, float r0, float y0, float r1, float y1, int segments, const glm::vec4& colour);
// A flat disc around the Y axis at height y, facing up or down.
void addDisc(MeshData& mesh, float radius, float y, int segments, const glm::vec4& colour, bool up);
// A flat rectangle facing up at height y, from (x0, z0) to (x1, z1): a few millimetres up,
// a strip never fights the ground for depth.
void addGroundQuad(MeshData& mesh, float x0, float z0, float x1, float z1, float y, const glm::vec4& colour);

} // namespace np
