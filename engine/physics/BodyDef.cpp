/*
 * Builds shape and body descriptions as plain values. Each shape function sets the kind and the
 * fields that kind uses, leaving the rest at their defaults; groundDef builds on the box to make a
 * static floor.
 */
#include "engine/physics/BodyDef.h"

#include <utility>

namespace np {

ShapeDef ShapeDef::box(glm::vec3 halfExtents) {
    ShapeDef s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    return s;
}

ShapeDef ShapeDef::cylinder(float radius, float halfHeight) {
    ShapeDef s;
    s.kind = ShapeKind::Cylinder;
    s.radius = radius;
    s.halfHeight = halfHeight;
    return s;
}

ShapeDef ShapeDef::sphere(float radius) {
    ShapeDef s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
}

ShapeDef ShapeDef::compound(std::vector<BoxPart> parts) {
    ShapeDef s;
    s.kind = ShapeKind::Compound;
    s.parts = std::move(parts);
    return s;
}

BodyDef groundDef(float halfSize, float topY, std::uint64_t user) {
    // Thick enough that nothing tunnels through it at the speeds of a level.
    constexpr float halfThickness = 1.0f;
    BodyDef def;
    def.shape = ShapeDef::box({halfSize, halfThickness, halfSize});
    def.mass = 0.0f;
    def.friction = 0.9f;
    // With topY 2 the centre sits at 1 and the box spans 0 to 2, so its upper face is at topY.
    def.position = {0.0f, topY - halfThickness, 0.0f};
    def.user = user;
    return def;
}

} // namespace np
