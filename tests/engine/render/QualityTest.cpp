// The quality table: plain CPU behaviour, no GL.
#include "engine/render/Quality.h"

#include <gtest/gtest.h>

namespace np {
namespace {

TEST(QualityTest, LevelsOutsideTheTableClamp) {
    const std::pair<int, int> cases[] = {{-7, 1}, {0, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {99, 5}};
    for (const auto& [asked, got] : cases) EXPECT_EQ(qualityPreset(asked).level, got) << asked;
}

TEST(QualityTest, HigherLevelsNeverDrawLess) {
    for (int level = minQuality; level <= maxQuality; ++level) {
        const QualityPreset& p = qualityPreset(level);
        EXPECT_EQ(p.shadowMapSize > 0 || p.groundShadows, level >= 3) << "shadows from level 3 up, at " << level;
        EXPECT_GT(p.renderScale, 0.0f);
        EXPECT_LE(p.renderScale, 1.0f);
        if (level == minQuality) continue;
        const QualityPreset& lower = qualityPreset(level - 1);
        EXPECT_GE(p.renderScale, lower.renderScale) << level;
        EXPECT_GE(p.drawDistance, lower.drawDistance) << level;
        EXPECT_GE(p.shadowMapSize, lower.shadowMapSize) << level;
        EXPECT_GE(p.msaaSamples, lower.msaaSamples) << level;
        EXPECT_GE(p.shadowTaps, lower.shadowTaps) << level;
        EXPECT_GE(p.pixelLighting, lower.pixelLighting) << level;
        EXPECT_GE(p.detailTextures, lower.detailTextures) << level;
        EXPECT_GE(p.glow, lower.glow) << level;
    }
}

// On a software rasteriser each level keeps its shadows (flattened onto the ground, no map)
// and its glow; what only costs there goes: multisampling, per-pixel lighting, the grain.
TEST(QualityTest, SoftwareFitKeepsWhatEachLevelShows) {
    for (int level = minQuality; level <= maxQuality; ++level) {
        const QualityPreset& gpu = qualityPreset(level);
        const QualityPreset soft = softwareFit(gpu);
        EXPECT_EQ(soft.level, level);
        EXPECT_EQ(soft.renderScale, 1.0f) << level;
        EXPECT_EQ(soft.msaaSamples, 0) << level;
        EXPECT_EQ(soft.shadowMapSize, 0) << level;
        EXPECT_EQ(soft.groundShadows, gpu.groundShadows || gpu.shadowMapSize > 0) << level;
        EXPECT_EQ(soft.shadowDistance, gpu.shadowDistance) << level;
        EXPECT_FALSE(soft.pixelLighting) << level;
        EXPECT_FALSE(soft.detailTextures) << level;
        EXPECT_LE(soft.drawDistance, gpu.drawDistance) << level;
        EXPECT_EQ(soft.glow, gpu.glow) << level;
        EXPECT_GE(soft.glowDivisor, gpu.glowDivisor) << level;
    }
}

// Levels 4 and 5 draw level 3's scene there, plus the glow and vignette: no more items,
// no dearer shaders, so the frame stays within a small multiple of level 3's.
TEST(QualityTest, SoftwareFitAddsOnlyTheGlowAboveLevel3) {
    const QualityPreset level3 = softwareFit(qualityPreset(3));
    for (const int level : {4, 5}) {
        const QualityPreset soft = softwareFit(qualityPreset(level));
        EXPECT_TRUE(soft.glow) << level;
        EXPECT_EQ(soft.drawDistance, level3.drawDistance) << level;
        EXPECT_EQ(soft.groundShadows, level3.groundShadows) << level;
        EXPECT_EQ(soft.shadowMapSize, level3.shadowMapSize) << level;
        EXPECT_EQ(soft.pixelLighting, level3.pixelLighting) << level;
        EXPECT_EQ(soft.detailTextures, level3.detailTextures) << level;
    }
}

} // namespace
} // namespace np
