/*
 * Reads a pose at any time from poses kept at fixed steps, by turning seconds into a fractional
 * index and blending its two neighbours.
 */
#include "game/assist/AttemptRecord.h"

#include <algorithm>
#include <cmath>

namespace np {

namespace {
float angleBetween(float a, float b, float t) {
    // From 3.1 to -3.1 rad this gives about 0.08, not -6.2.
    float d = std::remainder(b - a, 2.0f * float(M_PI)); // the short way round
    return a + d * t;
}
} // namespace

CarPose AttemptRecord::at(float seconds) const {
    if (poses_.empty()) return {};
    const float steps = std::clamp(seconds / kStep, 0.0f, float(poses_.size() - 1));
    const std::size_t i = std::size_t(steps);
    // At 0.05 s steps is 2.5, so the result lies halfway between poses 2 and 3.
    const float t = steps - float(i);
    if (i + 1 >= poses_.size() || t <= 0) return poses_[i];
    const CarPose& a = poses_[i];
    const CarPose& b = poses_[i + 1];
    return {glm::mix(a.position, b.position, t), angleBetween(a.yaw, b.yaw, t), a.steer + (b.steer - a.steer) * t};
}

} // namespace np
