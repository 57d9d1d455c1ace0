#pragma once
// The one source of random numbers. Seeded, and built only on the fully specified Mersenne
// Twister (not the standard distributions, whose results differ between libraries), so the
// same seed gives the same run everywhere.
#include <cstdint>
#include <random>

namespace np {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void reseed(uint32_t seed) { engine_.seed(seed); }

    // Uniform integer in [low, high): the lower bound included, the upper excluded.
    // An empty range (high <= low) gives low.
    int32_t range(int32_t low, int32_t high) {
        if (high <= low) return low;
        uint64_t span = uint64_t(int64_t(high) - int64_t(low));
        // Rejection keeps every value equally likely.
        uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
        uint64_t v;
        do v = engine_(); while (v >= limit);
        return int32_t(int64_t(low) + int64_t(v % span));
    }

private:
    std::mt19937 engine_;
};

} // namespace np
