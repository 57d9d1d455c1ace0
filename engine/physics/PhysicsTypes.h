#pragma once
namespace np {
class TypeRegistry;
// Registers RigidBody for screen files.
void registerPhysicsTypes(TypeRegistry& types);
} // namespace np
