/*
 * Holds the process-wide mode flags and reduces one frame's raw controls to a steering value.
 * Analogue readings are made finite and clamped first, so the result stays within -1..1.
 */
#include "engine/vehicle/SteeringInput.h"

#include <algorithm>
#include <cmath>

namespace np {

bool VehicleInputSettings::wheel = true;
bool VehicleInputSettings::tilt = false;

void VehicleInputSettings::reset() {
    wheel = true;
    tilt = false;
}

SteeringMode VehicleInputSettings::mode() {
    if (wheel) return SteeringMode::Wheel;
    if (tilt) return SteeringMode::Tilt;
    return SteeringMode::Buttons;
}

namespace {

constexpr float kTiltDeadZone = 0.08f;

// std::clamp lets NaN through, so a non-finite reading becomes 0 here, which steers straight
// ahead.
float clean(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

// Past the dead zone the tilt rises from 0 again, so there is no jump at its edge.
float tiltValue(float tilt) {
    const float t = clean(tilt);
    const float beyond = std::abs(t) - kTiltDeadZone;
    if (beyond <= 0.0f) return 0.0f;
    // A tilt of 0.54 gives (0.54 - 0.08) / 0.92 = 0.5, and full tilt still reaches 1.
    return std::copysign(beyond / (1.0f - kTiltDeadZone), t);
}

} // namespace

float steeringValue(SteeringMode mode, const SteeringInput& input) {
    float fromMode = 0.0f;
    switch (mode) {
    case SteeringMode::Wheel: fromMode = clean(input.wheelAngle); break;
    case SteeringMode::Tilt: fromMode = tiltValue(input.tilt); break;
    case SteeringMode::Buttons:
        fromMode = (input.rightButton ? 1.0f : 0.0f) - (input.leftButton ? 1.0f : 0.0f);
        break;
    }
    const float axis = clean(input.axis);
    // On a tie the mode's own control is kept.
    return std::abs(axis) > std::abs(fromMode) ? axis : fromMode;
}

} // namespace np
