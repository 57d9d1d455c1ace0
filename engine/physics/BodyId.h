#pragma once
// A handle to a body of a PhysicsWorld. The generation changes whenever a slot is reused,
// so an id kept after destroy() is recognised as stale instead of reaching another body.
// Like every engine handle (engine/core/ObjectId.h), a default BodyId is no body.
#include <cstdint>

namespace np {

struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;   // 0: no body (never issued)

    explicit operator bool() const { return generation != 0; }
    bool operator==(const BodyId&) const = default;
};

} // namespace np
