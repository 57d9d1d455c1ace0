#pragma once
// What a step reports, read after PhysicsWorld::step(), and what a ray test finds.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/BodyId.h"

namespace np {

enum class TriggerPhase : std::uint8_t { Entered, Left };

struct TriggerEvent {
    std::uint64_t trigger = 0;     // user of the trigger volume
    std::uint64_t other = 0;       // user of the body that entered or left
    TriggerPhase phase = TriggerPhase::Entered;
    BodyId triggerBody;            // may already be stale for a Left caused by destroy()
    BodyId otherBody;
};

// Two solid bodies started touching (begin only; no event while they stay in contact).
struct ContactEvent {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    BodyId bodyA;
    BodyId bodyB;
};

struct RayHit {
    BodyId body;
    std::uint64_t user = 0;
    glm::vec3 point{0.0f};         // m, world
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float fraction = 0.0f;         // 0 at `from`, 1 at `to`
};

} // namespace np
