#pragma once
// The phone's tilt, -1..1 with right positive, from its accelerometer or, where the device
// has none, emulated.
#include <array>

#include "engine/input/InputState.h"

namespace np {

// How quickly emulated tilt follows its target: the gap shrinks by e every 1/rate seconds.
constexpr float kTiltEaseRate = 8.0f;

// A reading of the accelerometer in m/s² along the device's x, y and z axes. Tilt is read
// along y, across a landscape screen; full tilt at half of g (a 30 degree lean). sign -1
// serves a landscape held the other way round (or a device whose axis is flipped).
void readAccelerometer(InputState& state, const std::array<float, 3>& reading, float sign = 1.0f);

// Without an accelerometer: Q and E lean left and right, or the gamepad's right stick does,
// and the value eases toward its target so a key tap is a gentle lean rather than a jump.
// Call once a frame after the events, with the frame time in seconds. Leaves tilt alone
// when it comes from a sensor.
void updateEmulatedTilt(InputState& state, float seconds);

} // namespace np
