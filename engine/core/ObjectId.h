#pragma once
// Generational handle of an object: a slot index plus the generation the slot had when the
// object was made, so a handle kept after the object is destroyed finds nothing instead of
// whatever now lives in the slot.
//
// The engine's handles (ObjectId, BodyId, SourceId) share one convention: a default handle
// is no object, since generation 0 is never issued, and `if (id)` tells the two apart.
// Whether a handle's object still lives is for its owner to say (World::find).
#include <cstdint>
#include <functional>

namespace np {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no object

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
    // Packs into one integer for modules that carry an opaque owner id (physics bodies);
    // no object packs to 0.
    uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
    static ObjectId unpack(uint64_t v) { return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)}; }
};

} // namespace np

template <> struct std::hash<np::ObjectId> {
    size_t operator()(np::ObjectId id) const noexcept { return std::hash<uint64_t>{}(id.packed()); }
};
