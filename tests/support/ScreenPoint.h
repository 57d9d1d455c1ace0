#pragma once
// Where a world point shows on the screen through the game's main camera, in pixels of the
// camera's picture as the UI knows it (between the bands when the screen's shape differs):
// what a test needs to ask whether a control or a label covers something in the world.
#include <optional>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/Ui.h"
#include "tests/support/WholeGame.h"

namespace np::test {

// Nothing for a point behind the camera, or with no main camera.
inline std::optional<Vec2> screenPoint(WholeGame& game, Vec3 p) {
    const SceneCamera* lens = game.render().mainCamera();
    if (!lens) return std::nullopt;
    const Object& eye = lens->object();
    const Rect r = game.engine().ui().sceneRect();
    // The camera looks along its object's forward, +Z; the lens along its own -Z.
    const Quat turn = eye.rotation() * glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0));
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(turn);
    const glm::mat4 proj = glm::perspective(glm::radians(lens->fov), r.w / r.h, 0.1f, 500.0f);
    const glm::vec4 clip = proj * glm::inverse(pose) * glm::vec4(p, 1.0f);
    if (clip.w <= 0.01f) return std::nullopt;
    return Vec2(r.x + (clip.x / clip.w + 1) * 0.5f * r.w, r.y + (1 - clip.y / clip.w) * 0.5f * r.h);
}

} // namespace np::test
