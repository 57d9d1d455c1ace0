#pragma once
// A camera straight above the ground: where it stands to show a stretch of ground `along`
// metres long (up the screen) and `across` wide, kept within the middle of the picture
// where the HUD leaves it clear, and how it turns so that `up` points up the screen.
#include "engine/core/Math.h"

namespace np::topview {

// The HUD covers a band along the top and the bottom of the screen: what the view must show
// keeps to this much of the picture's height and width.
constexpr float kClearOfHud = 0.7f;
constexpr float kLowest = 14.0f; // m: never lower than this over the centre

// `fov` the camera's vertical field of view in degrees; `aspect` width over height.
Vec3 eye(Vec3 centre, float along, float across, float fov, float aspect);
Quat turn(Vec3 up);
// The ground direction of `v` (its Y dropped), unit; +Z when it has none.
Vec3 flat(Vec3 v);

} // namespace np::topview
