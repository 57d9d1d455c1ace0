#pragma once
// Tilt where the device has no accelerometer: Q and E lean left and right, or the gamepad's
// right stick does, and the value eases toward its target so a key tap is a gentle lean
// rather than a jump. Call once a frame after the events, with the frame time in seconds.
// Leaves tilt alone when it comes from a sensor.
#include "engine/input/InputState.h"

namespace np {

// How quickly emulated tilt follows its target: the gap shrinks by e every 1/rate seconds.
constexpr float kTiltEaseRate = 8.0f;

void updateEmulatedTilt(InputState& state, float seconds);

} // namespace np
