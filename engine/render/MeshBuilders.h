#pragma once
// Meshes for the props of a small driving game, made in code so no model files ship.
// Metres; +Y up; lengths run along X unless said otherwise; a vehicle's nose points to -Z.
// Everything sits on y = 0 (the ground) unless it is described as centred. Faces are flat
// shaded (one normal per face) except round surfaces, which get smooth normals.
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

enum class BodyStyle { Hatchback, Sedan, Coupe, Suv, Pickup, Van };

struct CarBodyDef {
    float length = 4.0f;
    float width = 1.75f;
    float height = 1.45f;   // ground to roof
    BodyStyle style = BodyStyle::Hatchback;
    glm::vec4 paint{1.0f, 1.0f, 1.0f, 1.0f};          // alpha 1: the material tints the paint
    glm::vec4 windowColour{0.05f, 0.07f, 0.10f, 0.0f};
    glm::vec4 trimColour{0.09f, 0.09f, 0.10f, 0.0f};  // bumpers, sills
};
// A body with bevelled edges, a glasshouse with pillars and dark windows, head- and tail
// lights. Sits on y = 0 at its wheels' contact points, centred on x and z, nose to -Z.
MeshData makeCarBody(const CarBodyDef& def);

// Where the wheels of a body go: centres at (±halfTrack, radius, frontZ / rearZ).
struct WheelPlacement {
    float radius = 0;
    float width = 0;
    float halfTrack = 0;
    float frontZ = 0;
    float rearZ = 0;
};
WheelPlacement wheelPlacement(const CarBodyDef& def);

// A striped boom on two posts, length along X, on the ground.
MeshData makeBarrier(float length, float height, int stripes,
                     const glm::vec4& a = {0.85f, 0.10f, 0.10f, 1.0f},
                     const glm::vec4& b = {0.95f, 0.95f, 0.95f, 1.0f});
// A kerb with a chamfered top, alternating colours every block, length along X.
MeshData makeKerb(float length, float width, float height, int blocks,
                  const glm::vec4& a = {0.85f, 0.12f, 0.12f, 1.0f},
                  const glm::vec4& b = {0.93f, 0.93f, 0.93f, 1.0f});
// A traffic cone with white bands on a square rubber base.
MeshData makeTrafficCone(float height = 0.7f, const glm::vec4& body = {1.0f, 0.42f, 0.05f, 1.0f},
                         const glm::vec4& band = {0.96f, 0.96f, 0.96f, 1.0f});
// Painted lines around a bay lying on the ground: width along X, length along Z, centred.
// With openFront the line at -Z (the entrance) is left out.
MeshData makeBayOutline(float width, float length, float lineWidth, bool openFront,
                        const glm::vec4& colour = meshWhite);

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
