#pragma once
// Records hold 32-bit integers: a balance or a level number that would pass the largest
// (or smallest) one stays there, where plain addition would wrap round to a negative
// balance, or be undefined behaviour.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace np {

inline int32_t addSaturated(int32_t value, int32_t amount) {
    const int64_t sum = int64_t(value) + int64_t(amount);
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace np
