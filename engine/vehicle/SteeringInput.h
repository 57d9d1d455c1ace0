#pragma once
// How the player steers, and the one place that turns raw controls into a steering value.
//
// The mode is a process-wide player setting (it survives screen changes): the wheel flag
// wins over the tilt flag; with neither set the car is steered by on-screen left / right
// buttons. Main thread only.
#include <cstdint>

namespace np {

enum class SteeringMode : std::uint8_t { Wheel, Tilt, Buttons };

struct VehicleInputSettings {
    static bool wheel;   // default true
    static bool tilt;    // default false
    static SteeringMode mode();
    // Back to the defaults, as at program start (a run started again in the same process).
    static void reset();
};

// Raw controls of one frame. All values are -1..1 with positive meaning right.
struct SteeringInput {
    float wheelAngle = 0.0f;    // on-screen wheel, turned by the player's finger
    float tilt = 0.0f;          // phone tilt, already scaled so ±1 is a full lean
    bool leftButton = false;
    bool rightButton = false;
    float axis = 0.0f;          // keyboard or gamepad: works in every mode
};

// The steering value for the vehicle, -1..1. Only the current mode's control counts,
// besides the axis; of the two, the one pushed further wins (they never add up). Tilt has
// a small dead zone so a phone held nearly level drives straight.
float steeringValue(SteeringMode mode, const SteeringInput& input);

} // namespace np
