/*
 * Finds the camera's height as the largest of what the length needs, what the width needs and a
 * floor.
 */
#include "game/assist/TopView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace np::topview {

Vec3 eye(Vec3 centre, float along, float across, float fov, float aspect) {
    const float tanHalf = std::tan(glm::radians(fov / 2));
    if (aspect <= 0) aspect = 16.0f / 9.0f;
    // 24 m along at 60 degrees needs 12 / (0.577 * 0.7), about 29.7 m.
    const float height =
        std::max({along / 2 / (tanHalf * kClearOfHud), across / 2 / (tanHalf * aspect * kClearOfHud), kLowest});
    return Vec3(centre.x, centre.y + height, centre.z);
}

Quat turn(Vec3 up) { return glm::quatLookAtRH(Vec3(0, 1, 0), flat(up)); }

Vec3 flat(Vec3 v) {
    v.y = 0;
    const float len = glm::length(v);
    return len > 1e-4f ? v / len : Vec3(0, 0, 1);
}

} // namespace np::topview
