/*
 * Builds the physics body for an object from its shape, size, mass and flags. Only a non-trigger
 * with positive mass can start frozen; for the rest, setKinematic records the wish and stops
 * there.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace np {

void RigidBody::setKinematic(bool k) {
    // A trigger or a static body never moves by itself: there is nothing to freeze.
    if (trigger || mass <= 0.0f) {
        kinematicWish_ = k;
        return;
    }
    PhysicsBody::setKinematic(k);
}

BodyId RigidBody::makeBody(PhysicsWorld& world, Vec3 position, Quat rotation, Vec3 scale) {
    // Extents use the scale's magnitude, so mirroring cannot make them negative; `offset_` below
    // keeps the sign, which moves the centre to the mirrored side.
    const Vec3 s = glm::abs(scale);
    const Vec3 full = size * s;
    BodyDef def;
    switch (shape) {
    case ColliderShape::Box: def.shape = ShapeDef::box(full * 0.5f); break;
    case ColliderShape::Cylinder: def.shape = ShapeDef::cylinder(full.x * 0.5f, full.y * 0.5f); break;
    // The largest axis scale wins: diameter 2 under scale (1, -3, 2) gives radius 3.
    case ColliderShape::Sphere: def.shape = ShapeDef::sphere(size.x * std::max({s.x, s.y, s.z}) * 0.5f); break;
    }
    def.mass = mass;
    def.kinematic = kinematic && !trigger && mass > 0.0f;
    def.trigger = trigger;
    def.friction = friction;
    def.restitution = restitution;
    def.user = object().id().packed();
    offset_ = center * scale;
    kinematicWish_ = kinematicWish_ || def.kinematic;
    fixed_ = trigger || mass <= 0.0f;
    const BodyPose pose = bodyPoseFor(position, rotation);
    def.position = pose.position;
    def.rotation = pose.rotation;
    return world.create(def);
}

} // namespace np
