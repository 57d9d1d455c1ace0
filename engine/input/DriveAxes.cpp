/*
 * Merges held keys and a connected gamepad into one set of car controls. drive() adds up what each
 * source asks for, passing sticks and triggers through applyDeadZone() first, and clamps only the
 * final sums. It keeps nothing between calls.
 */
#include "engine/input/DriveAxes.h"

#include <algorithm>
#include <cmath>

namespace np {
namespace {

float held(const InputState& s, Key a, Key b) { return s.key(a).held || s.key(b).held ? 1.0f : 0.0f; }
float held(const GamepadState& g, GamepadButton b) { return g.button(b).held ? 1.0f : 0.0f; }

} // namespace

// The zone must be below 1. With 0.15, an input of -0.575 becomes 0.425 / 0.85, so -0.5; without
// the rescale the output would jump at the zone's edge.
float applyDeadZone(float v, float zone) {
    const float a = std::fabs(v);
    if (a < zone) return 0.0f;
    return std::copysign(std::min((a - zone) / (1.0f - zone), 1.0f), v);
}

DriveAxes drive(const InputState& s) {
    const GamepadState& g = s.gamepad;
    DriveAxes out;
    float throttle = held(s, Key::Up, Key::W) - held(s, Key::Down, Key::S);
    float steering = held(s, Key::Right, Key::D) - held(s, Key::Left, Key::A);
    float brake = s.key(Key::Space).held ? 1.0f : 0.0f;
    out.handbrake = s.key(Key::Shift).held;
    if (g.connected) {
        throttle += applyDeadZone(g.rightTrigger, kTriggerDeadZone) -
                    applyDeadZone(g.leftTrigger, kTriggerDeadZone) +
                    applyDeadZone(g.leftY, kStickDeadZone) + held(g, GamepadButton::DPadUp) -
                    held(g, GamepadButton::DPadDown);
        steering += applyDeadZone(g.leftX, kStickDeadZone) + held(g, GamepadButton::DPadRight) -
                    held(g, GamepadButton::DPadLeft);
        brake = std::max(brake, held(g, GamepadButton::X));
        out.handbrake = out.handbrake || g.button(GamepadButton::A).held;
    }
    // Clamping comes last so opposites cancel: W with a full left trigger gives 0, W with a full
    // right trigger 2, cut to 1.
    out.throttle = std::clamp(throttle, -1.0f, 1.0f);
    out.steering = std::clamp(steering, -1.0f, 1.0f);
    out.brake = brake;
    out.tilt = s.tilt;
    return out;
}

} // namespace np
