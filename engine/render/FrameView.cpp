/*
 * Turns a frame's camera and light into the matrices and unit vectors that the passes share,
 * filling gaps from the drawable and the preset.
 */
#include "engine/render/FrameView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace np {

FrameView frameViewOf(const RenderFrame& frame, const glm::ivec2& drawable, const QualityPreset& preset) {
    const Camera& cam = frame.camera;
    FrameView v;
    v.drawable = drawable;
    const float aspect = cam.aspect > 0 ? cam.aspect : static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    const float farPlane = cam.farPlane > 0 ? cam.farPlane : preset.drawDistance;
    // Keeps the near plane positive and at most halfway to the far one: with a far plane of 100 it
    // stays within 0.01 to 50.
    const float nearPlane = std::clamp(cam.nearPlane, 0.01f, farPlane * 0.5f);
    v.proj = glm::perspective(glm::radians(cam.fovYDegrees), aspect, nearPlane, farPlane);
    const glm::mat4 cameraPose = glm::translate(glm::mat4(1.0f), cam.position) * glm::mat4_cast(cam.rotation);
    v.view = glm::inverse(cameraPose);
    v.viewProj = v.proj * v.view;
    v.cameraPos = cam.position;
    // Column 2 of the pose is the camera's own +Z in world space; it looks down -Z.
    v.forward = glm::normalize(glm::vec3(cameraPose[2]) * -1.0f);
    v.toLight = glm::length(frame.light.direction) > 0 ? glm::normalize(-frame.light.direction)
                                                       : glm::vec3(0.0f, 1.0f, 0.0f);
    return v;
}

} // namespace np
