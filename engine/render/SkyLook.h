#pragma once
// The look of a screen's sky as the game sets it: gradient, stars, fog, and optionally the
// light it casts. Plain data without renderer types, so game code can build one next to its
// UI code. Colours are linear RGB in 0..1; distances are metres from the camera.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace np {

struct SkyLight {
    Vec3 colour{1.0f, 0.96f, 0.9f};
    Vec3 ambient{0.35f, 0.38f, 0.45f};
};

struct SkyLook {
    Vec3 top{0.22f, 0.45f, 0.85f};
    Vec3 horizon{0.70f, 0.82f, 0.95f};
    Vec3 ground{0.30f, 0.31f, 0.33f};  // below the horizon
    bool stars = false;
    Vec3 fogColour{0.70f, 0.82f, 0.95f};
    float fogStart = 60.0f;  // end <= start: no fog
    float fogEnd = 200.0f;
    // When set, replaces the colour of the screen's directional light (a night sky dims the sun).
    std::optional<SkyLight> light;
};

// Reads a sky material file (content/materials/NAME.json):
//   {"sky": {"top": [r,g,b], "horizon": [r,g,b], "ground": [r,g,b], "stars": true},
//    "fog": {"colour": [r,g,b], "start": 40, "end": 160},
//    "light": {"colour": [r,g,b], "ambient": [r,g,b]}}
// Every section and key is optional (defaults as above). Returns nothing and sets error
// (naming the file and key) when the file cannot be read or holds a wrong value.
std::optional<SkyLook> readSkyMaterial(const std::string& path, const std::string& shownPath, std::string& error);

} // namespace np
