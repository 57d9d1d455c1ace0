#pragma once
namespace np {
class TypeRegistry;
// Registers the driving components for screen files: VehicleController, SteeringWheelWidget,
// PedalWidget, SteerButtonWidget, TiltGauge, SteeringModeMark and FollowCamera.
void registerVehicleTypes(TypeRegistry& types);
} // namespace np
