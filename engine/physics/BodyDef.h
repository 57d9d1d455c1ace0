#pragma once
// What a body is made of, as plain data with defaults: fill in the fields that differ and
// hand it to PhysicsWorld::create. Units: metres, kilograms, radians; Y is up.
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace np {

// One box of a compound shape, placed in the body's frame.
struct BoxPart {
    glm::vec3 halfExtents{0.5f};                     // m
    glm::vec3 offset{0.0f};                          // m, from the body origin
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};      // relative to the body
};

enum class ShapeKind : std::uint8_t { Box, Cylinder, Sphere, Compound };

struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};   // m, Box only
    float radius = 0.5f;           // m, Cylinder and Sphere
    float halfHeight = 0.5f;       // m, Cylinder only; the cylinder's axis is the body's Y
    std::vector<BoxPart> parts;    // Compound only; the body origin is its centre of mass

    static ShapeDef box(glm::vec3 halfExtents);
    static ShapeDef cylinder(float radius, float halfHeight);
    static ShapeDef sphere(float radius);
    static ShapeDef compound(std::vector<BoxPart> parts);
};

struct BodyDef {
    ShapeDef shape;
    float mass = 1.0f;             // kg; 0 makes the body static (never moves)
    // Moved only by setPose, never by the simulation; pushes dynamic bodies, is not pushed.
    bool kinematic = false;
    // A volume with no solid response that reports enter / leave of non-static bodies.
    // A trigger never moves by itself: its mass is ignored.
    bool trigger = false;
    float friction = 0.5f;         // Coulomb coefficient, 0..~1.5
    float restitution = 0.0f;      // 0 = no bounce, 1 = elastic
    float linearDamping = 0.0f;    // fraction of linear velocity lost per second, 0..1
    float angularDamping = 0.0f;   // fraction of angular velocity lost per second, 0..1
    glm::vec3 position{0.0f};      // m, world position of the body origin
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t user = 0;        // the owner's id; physics only hands it back in events
};

// A wide static box whose top face lies at height topY: the floor of a level.
BodyDef groundDef(float halfSize = 250.0f, float topY = 0.0f, std::uint64_t user = 0);

} // namespace np
