#pragma once
// A handle to a body of a PhysicsWorld. The generation changes whenever a slot is reused,
// so an id kept after destroy() is recognised as stale instead of reaching another body.
#include <cstdint>

namespace np {

struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;   // 0 is never issued: a default BodyId is always invalid

    bool operator==(const BodyId&) const = default;
};

} // namespace np
