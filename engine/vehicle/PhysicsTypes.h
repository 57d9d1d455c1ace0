#pragma once
// Registers the physics and driving components screens can carry: RigidBody,
// VehicleController, SteeringWheelWidget, PedalWidget, SteerButtonWidget and FollowCamera.
namespace np {

class TypeRegistry;
void registerPhysicsTypes(TypeRegistry& types);

} // namespace np
