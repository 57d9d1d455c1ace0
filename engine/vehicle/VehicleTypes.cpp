/*
 * Fills the given registry with the driving components, each under a string name and followed by
 * the fields that can be reached by name, held as pointers to members. The abstract bases
 * VehicleWidget and HeldWidget are not registered themselves, so the vehicle field they share is
 * listed again with each concrete widget.
 */
#include "engine/vehicle/VehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/SteeringLooks.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWidgets.h"

namespace np {

namespace {
// The widgets share their `vehicle` field through their base.
template <class W> ObjectRef W::*vehicleField() { return static_cast<ObjectRef W::*>(&VehicleWidget::vehicle); }
} // namespace

void registerVehicleTypes(TypeRegistry& types) {
    types.add<VehicleController>("VehicleController").field("preset", &VehicleController::preset);
    // Plain &SteeringWheelWidget::vehicle would have the type ObjectRef VehicleWidget::*, because
    // the member belongs to the base; vehicleField converts it to the widget's own type.
    types.add<SteeringWheelWidget>("SteeringWheelWidget")
        .field("vehicle", vehicleField<SteeringWheelWidget>())
        .field("maxDegrees", &SteeringWheelWidget::maxDegrees)
        .field("returnTime", &SteeringWheelWidget::returnTime)
        .field("wheel", &SteeringWheelWidget::wheel)
        .field("tiltGauge", &SteeringWheelWidget::tiltGauge)
        .field("steerButtons", &SteeringWheelWidget::steerButtons);
    types.add<TiltGauge>("TiltGauge")
        .field("phone", &TiltGauge::phone)
        .field("marker", &TiltGauge::marker)
        .field("reach", &TiltGauge::reach);
    types.add<SteeringModeMark>("SteeringModeMark").field("mode", &SteeringModeMark::mode);
    // The pedal's text forms stand in EnumNames<PedalKind>, so a new kind needs an entry there as
    // well.
    types.add<PedalWidget>("PedalWidget").field("vehicle", vehicleField<PedalWidget>()).field("pedal", &PedalWidget::pedal);
    types.add<SteerButtonWidget>("SteerButtonWidget")
        .field("vehicle", vehicleField<SteerButtonWidget>())
        .field("side", &SteerButtonWidget::side);
    types.add<FollowCamera>("FollowCamera")
        .field("CarsForCams", &FollowCamera::CarsForCams)
        .field("targetRecord", &FollowCamera::targetRecord)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("stiffness", &FollowCamera::stiffness);
}

} // namespace np
