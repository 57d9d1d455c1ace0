#pragma once
// Holds the level clock, seconds since the gameplay screen started with pauses left out.
// The parking judge advances it; the reward at completion reads it.
namespace np {

class AppgController {
public:
    static inline float Time = 0;
};

} // namespace np
