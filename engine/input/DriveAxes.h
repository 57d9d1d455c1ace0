#pragma once
// The driving controls as the car wants them, from keyboard and gamepad together
// (on-screen pedals and wheel are the vehicle's own widgets and are not read here).
#include "engine/input/InputState.h"

namespace np {

struct DriveAxes {
    float throttle = 0; // -1..1: forward positive, reverse negative
    float steering = 0; // -1..1: right positive
    float brake = 0;    // 0..1
    bool handbrake = false;
    float tilt = 0;     // -1..1, passed through from the state
};

constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerDeadZone = 0.05f;

// Zero inside |v| < zone, then rescaled so the output still reaches +-1.
float applyDeadZone(float v, float zone);

// Throttle: Up/W forward, Down/S reverse, right trigger minus left trigger, left stick up
// and down, D-pad up and down. Steering: Left/Right/A/D, left stick across, D-pad left and
// right. Brake: Space or gamepad X. Handbrake: Shift or gamepad A. Sums are clamped.
DriveAxes drive(const InputState& state);

} // namespace np
