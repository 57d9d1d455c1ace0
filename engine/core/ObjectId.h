#pragma once
// Generational handle of an object: a slot index plus the generation the slot had when the
// object was made, so a handle kept after the object is destroyed finds nothing instead of
// whatever now lives in the slot.
#include <cstdint>
#include <functional>

namespace np {

struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;

    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(ObjectId, ObjectId) = default;
    // Packs into one integer for modules that carry an opaque owner id (physics bodies).
    uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
    static ObjectId unpack(uint64_t v) { return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)}; }
};

} // namespace np

template <> struct std::hash<np::ObjectId> {
    size_t operator()(np::ObjectId id) const noexcept { return std::hash<uint64_t>{}(id.packed()); }
};
