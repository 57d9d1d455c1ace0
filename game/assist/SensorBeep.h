#pragma once
// How the parking sensors sound for the nearest thing they see: a pip every so often, the
// pips coming faster as it comes closer, and one held tone at the last stretch.
namespace np {

struct SensorBeep {
    static constexpr float kRange = 1.5f;      // m: nothing nearer than this, no sound
    static constexpr float kSteady = 0.3f;     // m: at or inside this, the tone is held
    static constexpr float kSlowest = 0.8f;    // s between pips at the edge of the range
    static constexpr float kFastest = 0.12f;   // s between pips just outside kSteady

    // Seconds from one pip to the next for something `metres` away: 0 means the held
    // tone, a negative number silence (also for a negative distance: no reading).
    static constexpr float interval(float metres) {
        if (!(metres >= 0 && metres < kRange)) return -1.0f; // out of range, or no reading at all
        if (metres <= kSteady) return 0.0f;
        return kFastest + (kSlowest - kFastest) * (metres - kSteady) / (kRange - kSteady);
    }
};

} // namespace np
