#include "engine/physics/TouchTracker.h"

#include <utility>

namespace np {

void TouchTracker::reserve(std::size_t pairs) {
    current_.reserve(pairs);
    next_.reserve(pairs);
}

void TouchTracker::add(std::uint32_t x, std::uint32_t y) {
    if (x == y) return;
    if (x > y) std::swap(x, y);
    next_.push_back({x, y});
}

void TouchTracker::sortNext() {
    // A compound body touches through several manifolds: one pair each.
    std::sort(next_.begin(), next_.end());
    next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
}

} // namespace np
