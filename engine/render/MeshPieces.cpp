/*
 * Adds single pieces to a mesh the caller owns. Flat pieces all go through addFacing, which
 * settles the winding and leaves normals and degenerate shapes to addPolygon; the band writes its
 * vertices directly to get smooth normals.
 */
#include "engine/render/MeshPieces.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace np {

// The summed cross products give the normal of the order as passed; if it points against the
// wanted direction the corners are reversed. The vector is taken by value, so the caller's copy
// keeps its order.
void addFacing(MeshData& mesh, std::vector<glm::vec3> corners, const glm::vec4& colour, const glm::vec3& towards) {
    glm::vec3 normal(0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i)
        normal += glm::cross(corners[i], corners[(i + 1) % corners.size()]);
    if (glm::dot(normal, towards) < 0) std::reverse(corners.begin(), corners.end());
    mesh.addPolygon(corners.data(), corners.size(), colour);
}

void addOutward(MeshData& mesh, std::vector<glm::vec3> corners, const glm::vec4& colour, const glm::vec3& inside) {
    glm::vec3 centroid(0.0f);
    for (const glm::vec3& c : corners) centroid += c;
    centroid /= static_cast<float>(corners.size());
    // From a point inside a convex solid, the way to a face's centre always has a part along its
    // outward normal.
    addFacing(mesh, std::move(corners), colour, centroid - inside);
}

void addBand(MeshData& mesh, float r0, float y0, float r1, float y1, int segments, const glm::vec4& colour) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const float h = y1 - y0;
    // One pair more than there are segments: the last repeats the first, so the index loop needs
    // no wrap. 20 segments make 42 vertices.
    for (int k = 0; k <= segments; ++k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        // Perpendicular to the slope: equal radii give a level normal, a narrowing top tilts it
        // up. Radii and heights must not both be equal, as the vector would have no length.
        const glm::vec3 normal = glm::normalize(glm::vec3(c * h, r0 - r1, s * h));
        for (const auto& [r, y] : {std::pair{r0, y0}, std::pair{r1, y1}}) {
            mesh.positions.push_back({r * c, y, r * s});
            mesh.normals.push_back(normal);
            mesh.colours.push_back(colour);
        }
    }
    for (int k = 0; k < segments; ++k) {
        const std::uint32_t b0 = base + 2 * static_cast<std::uint32_t>(k);
        const std::uint32_t t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        mesh.indices.insert(mesh.indices.end(), {b0, t0, t1, b0, t1, b1});
    }
}

void addDisc(MeshData& mesh, float radius, float y, int segments, const glm::vec4& colour, bool up) {
    std::vector<glm::vec3> corners;
    for (int k = 0; k < segments; ++k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        // Rising angles run clockwise seen from above, so addFacing reverses the corners of a disc
        // facing up.
        corners.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    }
    addFacing(mesh, std::move(corners), colour, {0.0f, up ? 1.0f : -1.0f, 0.0f});
}

void addGroundQuad(MeshData& mesh, float x0, float z0, float x1, float z1, float y, const glm::vec4& colour) {
    addFacing(mesh, {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, colour, {0.0f, 1.0f, 0.0f});
}

} // namespace np
