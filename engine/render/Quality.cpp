#include "engine/render/Quality.h"

#include <algorithm>
#include <array>

namespace np {
namespace {

// Low levels trade resolution first (cheapest to lose on a small phone screen), then
// shadows. Glow and per-pixel lighting cost a pass over every pixel each: level 4 up.
constexpr std::array<QualityPreset, 5> presets = {{
    //level scale msaa ground  map  dist  taps  pixel  detail  draw    glow
    {1, 0.60f, 0, false, 0, 0.0f, 1, false, false, 90.0f, false},
    {2, 0.80f, 0, false, 0, 0.0f, 1, false, false, 120.0f, false},
    {3, 1.00f, 0, true, 0, 45.0f, 1, false, false, 150.0f, false},
    {4, 1.00f, 4, false, 2048, 55.0f, 4, true, true, 200.0f, true},
    {5, 1.00f, 4, false, 4096, 70.0f, 4, true, true, 300.0f, true},
}};

} // namespace

QualityPreset softwareFit(const QualityPreset& preset) {
    const QualityPreset& level3 = qualityPreset(3);
    QualityPreset p = preset;
    p.renderScale = 1.0f;
    p.msaaSamples = 0;
    if (p.shadowMapSize > 0) {
        p.shadowMapSize = 0;
        p.shadowTaps = 1;
        p.mapOnGround = false;
        p.groundShadows = true;
    }
    p.pixelLighting = false;
    p.detailTextures = false;
    p.drawDistance = std::min(p.drawDistance, level3.drawDistance);
    if (p.glow) p.glowDivisor = 8;
    return p;
}

const QualityPreset& qualityPreset(int level) {
    return presets[static_cast<std::size_t>(std::clamp(level, minQuality, maxQuality) - minQuality)];
}

} // namespace np
