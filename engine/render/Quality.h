#pragma once
// The graphics quality presets 1 (weakest phones) .. 5 (desktop), one table in Quality.cpp.

namespace np {

struct QualityPreset {
    int level = 3;
    float renderScale = 1.0f;  // of the drawable size, for the 3D scene; the UI is always full size
    int msaaSamples = 0;       // 0 = none
    int shadowMapSize = 0;     // texels per side; 0 = no shadows
    float shadowDistance = 0;  // metres from the camera that shadows cover
    float drawDistance = 150;  // metres: the far plane, and items beyond it are skipped
    bool glow = false;         // bloom around emissive surfaces
};

inline constexpr int minQuality = 1;
inline constexpr int maxQuality = 5;

// The preset for a level; levels outside 1..5 clamp to the nearest.
const QualityPreset& qualityPreset(int level);

} // namespace np
