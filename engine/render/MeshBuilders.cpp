/*
 * Puts solids and grounds together from bands, discs, flat polygons and grids, each in a fresh
 * MeshData returned by value. Round solids close a smooth side band with flat discs that have
 * vertices of their own, which keeps the rim sharp. The ground meshes lay all their positions
 * first and work out UVs from them in a last pass, so new pieces belong before that pass.
 */
#include "engine/render/MeshBuilders.h"

#include "engine/render/MeshPieces.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace np {

// Each face gets its own four corners, 24 vertices in all, because flat shading needs one normal
// per face. With a size of 0 along one axis the four faces that collapse are dropped by
// addPolygon, leaving two back to back.
MeshData makeBox(const glm::vec3& size, const glm::vec4& colour) {
    MeshData mesh;
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            // The cyclic order makes the corners run counter-clockwise seen from the positive side
            // of the axis; for the negative side addFacing reverses them.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<glm::vec3> corners;
            static constexpr float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& [su, sv] : corner) {
                glm::vec3 p(0.0f);
                p[axis] = side * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                corners.push_back(p);
            }
            glm::vec3 out(0.0f);
            out[axis] = side;
            addFacing(mesh, std::move(corners), colour, out);
        }
    }
    return mesh;
}

MeshData makeCylinder(float radius, float height, int segments, const glm::vec4& colour) {
    segments = std::max(3, segments);
    MeshData mesh;
    // Bottom before top: addBand's normals point outward only when the second height is the
    // greater.
    addBand(mesh, radius, -height * 0.5f, radius, height * 0.5f, segments, colour);
    addDisc(mesh, radius, height * 0.5f, segments, colour, true);
    addDisc(mesh, radius, -height * 0.5f, segments, colour, false);
    return mesh;
}

MeshData makeCone(float radius, float height, int segments, const glm::vec4& colour) {
    segments = std::max(3, segments);
    MeshData mesh;
    // A tiny top radius keeps a proper normal at the tip.
    addBand(mesh, radius, 0.0f, radius * 1e-3f, height, segments, colour);
    addDisc(mesh, radius, 0.0f, segments, colour, false);
    return mesh;
}

// Built around the Y axis like a cylinder, then turned as a whole so the axle lies along X.
MeshData makeWheel(const WheelDef& def) {
    const int segments = std::max(6, def.segments);
    const float half = def.width * 0.5f;
    MeshData wheel;
    addBand(wheel, def.radius, -half, def.radius, half, segments, def.tyreColour);
    // The hub is a darker rim colour but keeps the rim's alpha, so the material tints both alike.
    const glm::vec4 hub{def.rimColour.r * 0.55f, def.rimColour.g * 0.55f, def.rimColour.b * 0.55f, def.rimColour.a};
    for (const bool up : {true, false}) {
        const float s = up ? 1.0f : -1.0f;
        addDisc(wheel, def.radius, s * half, segments, def.tyreColour, up);
        // Rim and hub stand 4 and 8 mm proud of the tyre's side so the stacked discs don't fight
        // for depth: at the default width they lie at 0.110, 0.114 and 0.118.
        addDisc(wheel, def.radius * 0.64f, s * (half + 0.004f), segments, def.rimColour, up);
        addDisc(wheel, def.radius * 0.22f, s * (half + 0.008f), segments, hub, up);
    }
    MeshData mesh;
    // A quarter turn about Z takes +Y to -X, so the disc facing up ends on the -X side.
    mesh.append(wheel, glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
    return mesh;
}

MeshData makeGroundDecal(float width, float length) {
    MeshData mesh;
    const float x = width * 0.5f, z = length * 0.5f;
    addGroundQuad(mesh, -x, -z, x, z, 0.02f, meshWhite);
    mesh.uvs.clear();
    // For a width of 4, x = -2 gives 0 and x = 2 gives 1. A width of 0 leaves no positions, so the
    // division isn't reached.
    for (const glm::vec3& p : mesh.positions) mesh.uvs.push_back({p.x / width + 0.5f, p.z / length + 0.5f});
    return mesh;
}

// The same strip as a grid of cells no longer than `cell` a side, sharing their corners:
// fog is worked out at the corners, so one long face would carry it wrongly across its
// length, and every corner costs the vertex shader once.
void addGroundCells(MeshData& mesh, float x0, float z0, float x1, float z1, float y, const glm::vec4& colour,
                    float cell = 12.0f) {
    const int nx = std::max(1, static_cast<int>(std::ceil((x1 - x0) / cell)));
    const int nz = std::max(1, static_cast<int>(std::ceil((z1 - z0) / cell)));
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            mesh.positions.emplace_back(x0 + (x1 - x0) * i / nx, y, z0 + (z1 - z0) * j / nz);
            mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh.colours.push_back(colour);
        }
    }
    // Corners lie row by row, nx + 1 to a row: with 7 cells across, at(2, 1) is first + 10.
    const auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(j * (nx + 1) + i); };
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Counter-clockwise seen from above (+Y).
            mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                     at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
}

MeshData makeGround(const GroundDef& def) {
    MeshData mesh;
    const float hx = def.width * 0.5f, hz = def.length * 0.5f;
    addGroundCells(mesh, -hx, -hz, hx, hz, 0.0f, def.asphalt);
    if (def.lanes > 0) {
        const float road = def.laneWidth * static_cast<float>(def.lanes);
        // Lines lie 8 mm above the asphalt so they win the depth test.
        const float lw = def.lineWidth * 0.5f, y = 0.008f;
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * (road * 0.5f);
            addGroundCells(mesh, x - lw, -hz, x + lw, hz, y, def.edgeLine);
        }
        // The floor keeps the dash loop below moving: a length of 0 would never advance z.
        const float dash = std::max(0.1f, def.dashLength);
        for (int k = 1; k < def.lanes; ++k) {
            const float x = -road * 0.5f + def.laneWidth * static_cast<float>(k);
            // With the defaults, dashes start at -40, -34 and so on; the last starts at 38 and is
            // cut at 40.
            for (float z = -hz; z < hz; z += 2.0f * dash)
                addGroundQuad(mesh, x - lw, z, x + lw, std::min(hz, z + dash), y, def.laneLine);
        }
    }
    // UVs follow metres, not the mesh's edges: at 4 m a repeat, x from -40 to 40 gives -10 to 10.
    const float uvScale = 1.0f / std::max(0.01f, def.uvMetres);
    mesh.uvs.clear();
    for (const glm::vec3& p : mesh.positions) mesh.uvs.push_back({p.x * uvScale, p.z * uvScale});
    return mesh;
}

} // namespace np
