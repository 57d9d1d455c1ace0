#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace np {

glm::quat lookRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 forward = glm::normalize(to - from);
    // Looking straight up or down has no heading from +Y; borrow one.
    const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAt(from, to, up);
    return glm::quat_cast(glm::inverse(glm::mat3(view)));
}

} // namespace np
