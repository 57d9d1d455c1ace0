#pragma once
// Plain meshes made in code, so no model files ship: boxes, cylinders, cones, wheels, flat
// patches and a ground with lane lines. Metres; +Y up; forward +Z. Everything sits on y = 0
// (the ground) unless it is described as centred. Faces are flat shaded (one normal per
// face) except round surfaces, which get smooth normals. MeshPieces.h has the pieces they
// are made of, for meshes of a game's own.
#include "engine/render/MeshData.h"

namespace np {

inline constexpr glm::vec4 meshWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A box centred on the origin.
MeshData makeBox(const glm::vec3& size, const glm::vec4& colour = meshWhite);
// A cylinder around the Y axis, centred on the origin. segments >= 3.
MeshData makeCylinder(float radius, float height, int segments, const glm::vec4& colour = meshWhite);
// A cone around the Y axis, base on y = 0, tip at y = height. segments >= 3.
MeshData makeCone(float radius, float height, int segments, const glm::vec4& colour = meshWhite);

struct WheelDef {
    float radius = 0.33f;
    float width = 0.22f;
    int segments = 20;
    glm::vec4 tyreColour{0.07f, 0.07f, 0.08f, 0.0f};  // alpha 0: the material never tints rubber
    glm::vec4 rimColour{0.78f, 0.79f, 0.82f, 1.0f};
};
// A tyre with a rim on both faces, axle along X, centred on the origin.
MeshData makeWheel(const WheelDef& def = {});

// A flat rectangle lying just above the ground, UVs 0..1 across it: light pools, blob
// shadows, painted arrows. Width along X, length along Z, centred.
MeshData makeGroundDecal(float width, float length);

struct GroundDef {
    float width = 80.0f;     // X
    float length = 80.0f;    // Z
    int lanes = 2;           // lanes of the drive that runs along Z through x = 0; 0 = none
    float laneWidth = 3.5f;
    float lineWidth = 0.14f;
    float dashLength = 3.0f; // dashes between lanes; gaps are as long
    float uvMetres = 4.0f;   // one texture repeat every uvMetres
    glm::vec4 asphalt{0.20f, 0.21f, 0.23f, 1.0f};
    glm::vec4 edgeLine{0.95f, 0.95f, 0.92f, 0.0f};
    glm::vec4 laneLine{0.98f, 0.80f, 0.15f, 0.0f};
};
// A flat ground with UVs for a grain texture and painted lane lines, centred on the origin.
MeshData makeGround(const GroundDef& def = {});

} // namespace np
