#pragma once
// The cars of the game, the player's and the parked ones, made in code: a body with
// bevelled edges, a glasshouse with pillars and dark windows, head- and tail lights.
// Metres; +Y up; the nose points to +Z, the forward of the object that carries it.
#include "engine/render/MeshData.h"

namespace np {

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
// Sits on y = 0 at its wheels' contact points, centred on x and z, nose to +Z.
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

} // namespace np
