#pragma once
// The graphics quality presets 1 (weakest phones) .. 5 (desktop), one table in Quality.cpp.
//
// level  scale  MSAA  shadows                  lighting  detail   draw   glow + vignette
//   1    0.60    -     -                        vertex      -      90 m     -
//   2    0.80    -     -                        vertex      -     120 m     -
//   3    1.00    -     on the ground, 45 m      vertex      -     150 m     -
//   4    1.00    4x    map 2048, 55 m, 4 taps   pixel      yes    200 m    yes
//   5    1.00    4x    map 4096, 70 m, 4 taps   pixel      yes    300 m    yes
//
// Level 3 is the default and must hold 60 frames a second on a mid-range phone: full
// resolution, shadows flattened onto the ground (they cost only the pixels they cover; a
// shadow map costs a lookup at every pixel of the scene). Shadows that also fall on what
// stands on the ground, detail textures (the asphalt's grain, a lookup at most pixels of
// the screen), the passes over the whole screen (glow, vignette) and per-pixel highlights
// wait for level 4. A software rasteriser draws every level at full scale (see
// FrameTargets.h).

namespace np {

struct QualityPreset {
    int level = 3;
    float renderScale = 1.0f;    // of the drawable size, for the 3D scene; the UI is always full size
    int msaaSamples = 0;         // 0 = none
    bool groundShadows = false;  // casters flattened onto the ground plane (when there is no map)
    int shadowMapSize = 0;       // texels per side; 0 = no shadow map
    float shadowDistance = 0;    // metres from the camera that shadows cover (map or ground)
    int shadowTaps = 1;          // bilinear shadow-map compares a pixel: 1 (2x2 texels) or 4 (4x4, softer)
    bool pixelLighting = false;  // sun, highlights and rim per pixel (glossy paint shines); else per vertex
    bool detailTextures = false; // textures marked as detail are drawn
    float drawDistance = 150;    // metres: the far plane, and items beyond it are skipped
    bool glow = false;           // bloom around emissive surfaces, with a light vignette
};

inline constexpr int minQuality = 1;
inline constexpr int maxQuality = 5;

// The preset for a level; levels outside 1..5 clamp to the nearest.
const QualityPreset& qualityPreset(int level);

} // namespace np
