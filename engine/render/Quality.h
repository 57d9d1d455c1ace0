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
// wait for level 4. Per-pixel lighting is for glossy surfaces only: on the flat faces of
// the rest it comes out the same per vertex.
//
// A software rasteriser (the desktop's fallback, and our tests and benchmarks) pays for
// every pixel a shader touches and every texel it reads, where a phone's GPU barely notices:
// it draws each level as softwareFit() fits it, keeping what a player sees each level add.

namespace np {

struct QualityPreset {
    int level = 3;
    float renderScale = 1.0f;    // of the drawable size, for the 3D scene; the UI is always full size
    int msaaSamples = 0;         // 0 = none
    bool groundShadows = false;  // casters flattened onto the ground plane (where no map falls)
    int shadowMapSize = 0;       // texels per side; 0 = no shadow map
    float shadowDistance = 0;    // metres from the camera that shadows cover (map or ground)
    int shadowTaps = 1;          // bilinear shadow-map compares a pixel: 1 (2x2 texels) or 4 (4x4, softer)
    bool pixelLighting = false;  // sun, highlights and rim per pixel (glossy paint shines); else per vertex
    bool detailTextures = false; // textures marked as detail are drawn
    float drawDistance = 150;    // metres: the far plane, and items beyond it are skipped
    bool glow = false;           // bloom around emissive surfaces, with a light vignette
    bool mapOnGround = true;     // with a map: what lies on the ground reads it too (else its
                                 // shadows are flattened casters, as without a map)
    int glowDivisor = 4;         // the glow is blurred at this fraction of the scene's size
};

inline constexpr int minQuality = 1;
inline constexpr int maxQuality = 5;

// The preset for a level; levels outside 1..5 clamp to the nearest.
const QualityPreset& qualityPreset(int level);

// The same level on a software rasteriser: at full size (stretching a smaller picture up
// costs it a lookup at every pixel, more than the pixels saved), without multisampling (its
// targets and copies cost more than its edges show), without a shadow map (every caster's
// shadow is flattened onto the ground, as at level 3, so none loses its shadow), lit per
// vertex, without detail textures, no further than level 3's draw distance, and the glow
// blurred at an eighth of the size. What levels 4 and 5 add there is the glow and vignette.
QualityPreset softwareFit(const QualityPreset& preset);

} // namespace np
