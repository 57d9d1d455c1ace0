/*
 * Describes RigidBody to the type registry, pairing a text name with each listed member pointer;
 * renaming a member in the class leaves its registered name unchanged until the string here
 * changes too.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"

namespace np {

void registerPhysicsTypes(TypeRegistry& types) {
    types.add<RigidBody>("RigidBody")
        .field("shape", &RigidBody::shape)
        .field("size", &RigidBody::size)
        .field("center", &RigidBody::center)
        .field("mass", &RigidBody::mass)
        .field("kinematic", &RigidBody::kinematic)
        .field("trigger", &RigidBody::trigger)
        .field("friction", &RigidBody::friction)
        .field("restitution", &RigidBody::restitution);
}

} // namespace np
