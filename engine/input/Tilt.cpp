/*
 * Sets tilt from the accelerometer or eases it from keys and stick; the first reading raises
 * tiltSensor, after which the easing steps aside.
 */
#include "engine/input/Tilt.h"

#include "engine/input/DriveAxes.h"

#include <algorithm>
#include <cmath>

namespace np {

namespace {
constexpr float kStandardGravity = 9.80665f;
} // namespace

void readAccelerometer(InputState& state, const std::array<float, 3>& reading, float sign) {
    state.tiltSensor = true;
    state.tilt = std::clamp(sign * reading[1] / (0.5f * kStandardGravity), -1.0f, 1.0f);
}

void updateEmulatedTilt(InputState& state, float seconds) {
    if (state.tiltSensor) return;
    float target = float(state.key(Key::E).held) - float(state.key(Key::Q).held);
    if (target == 0.0f && state.gamepad.connected)
        target = applyDeadZone(state.gamepad.rightX, kStickDeadZone);
    // Exponential decay follows a steady target alike at any frame rate: after 0.125 s about 0.37
    // of the gap remains, so 0 heading for 1 reaches 0.63.
    const float keep = std::exp(-kTiltEaseRate * std::max(seconds, 0.0f));
    state.tilt = std::clamp(target + (state.tilt - target) * keep, -1.0f, 1.0f);
}

} // namespace np
