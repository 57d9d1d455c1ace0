#pragma once
// The camera and the sun of one frame, worked out once for every pass that needs them.
#include "engine/render/Quality.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

namespace np {

struct FrameView {
    glm::ivec2 drawable{1};           // the window's pixels
    glm::mat4 proj{1.0f}, view{1.0f}, viewProj{1.0f};
    glm::vec3 cameraPos{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};  // unit, where the camera looks
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};   // unit, towards the sun
};

// The camera's lens takes the drawable's shape unless it has its own, and reaches the
// preset's draw distance unless it has its own far plane.
FrameView frameViewOf(const RenderFrame& frame, const glm::ivec2& drawable, const QualityPreset& preset);

} // namespace np
