#include "game/GameFlags.h"

#include "engine/vehicle/SteeringInput.h"
#include "game/flow/FlowTypes.h"
#include "game/gameplay/AppgController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Parking.h"

namespace np {

void resetProcessFlags() {
    GameManager::TimerBool = true;
    GameManager::DontPlayVideo = true;
    GameManager::Paused = false;
    Parking::gameoverr = false;
    AppgController::Time = 0;
    // The vehicle controller's own default scheme: the steering wheel.
    VehicleInputSettings::wheel = true;
    VehicleInputSettings::tilt = false;
    resetFlowFlags();
}

} // namespace np
