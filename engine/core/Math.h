#pragma once
// Vector maths shared by every module: metres, radians inside, degrees only at the edges
// (screen files, rotate-by-degrees calls). Y is up; an object's forward is +Z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <cmath>

namespace np {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each channel 0..1.
using Color = glm::vec4;

// Rotation from Euler angles in degrees, applied as yaw (Y), then pitch (X), then roll (Z).
inline Quat quatFromEulerDegrees(Vec3 deg) {
    Vec3 r = glm::radians(deg);
    // Most rotations in the game turn about one axis (props spinning, cars yawing).
    Quat q = r.y != 0 ? glm::angleAxis(r.y, Vec3(0, 1, 0)) : glm::identity<Quat>();
    if (r.x != 0) q = q * glm::angleAxis(r.x, Vec3(1, 0, 0));
    if (r.z != 0) q = q * glm::angleAxis(r.z, Vec3(0, 0, 1));
    return q;
}

inline Quat quatFromYawDegrees(float yaw) { return glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)); }

// Yaw in degrees of a rotation's forward axis, 0 facing +Z, positive turning toward +X.
inline float yawDegrees(Quat q) {
    Vec3 f = q * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace np
