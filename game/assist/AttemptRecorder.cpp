/*
 * Samples the car at the physics rate while the level clock runs, and ties the first obstacle
 * trigger to the latest sample.
 */
#include "game/assist/AttemptRecorder.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Parking.h"

namespace np {

void AttemptRecorder::onFixedUpdate(float) {
    if (!GameManager::TimerBool || GameManager::Paused || Parking::gameoverr) return;
    const Object& car = object();
    const Vec3 forward = car.rotation() * Vec3(0, 0, 1);
    const VehicleController* drive = car.get<VehicleController>();
    // Without a vehicle the wheels are recorded as straight.
    const Vehicle* v = drive ? drive->vehicle() : nullptr;
    // atan2(x, z) gives 0 along +Z and a quarter turn along +X, as CarPose defines yaw.
    record_.add({car.position(), std::atan2(forward.x, forward.z), v ? v->steeringAngle() : 0.0f});
}

void AttemptRecorder::onTriggerEnter(Object& other) {
    if (other.tag() == "Hurdles") record_.markContact();
}

} // namespace np
