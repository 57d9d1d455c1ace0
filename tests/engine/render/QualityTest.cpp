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

// What a level shows stays on a software rasteriser; what it costs there shrinks.
TEST(QualityTest, SoftwareFitKeepsWhatEachLevelShows) {
    for (int level = minQuality; level <= maxQuality; ++level) {
        const QualityPreset& gpu = qualityPreset(level);
        const QualityPreset soft = softwareFit(gpu);
        EXPECT_EQ(soft.level, level);
        EXPECT_EQ(soft.renderScale, 1.0f) << level;
        EXPECT_EQ(soft.msaaSamples, 0) << level;
        EXPECT_EQ(soft.shadowMapSize > 0, gpu.shadowMapSize > 0) << level;
        EXPECT_LE(soft.shadowMapSize, 1024) << level;
        // Where the map leaves the ground, flattened shadows fall on it.
        EXPECT_TRUE(soft.groundShadows || soft.shadowMapSize == 0 || soft.mapOnGround) << level;
        EXPECT_EQ(soft.groundShadows || soft.shadowMapSize > 0, gpu.groundShadows || gpu.shadowMapSize > 0) << level;
        EXPECT_EQ(soft.shadowDistance, gpu.shadowDistance) << level;
        EXPECT_EQ(soft.shadowTaps, gpu.shadowTaps) << level;
        EXPECT_EQ(soft.pixelLighting, gpu.pixelLighting) << level;
        EXPECT_EQ(soft.detailTextures, gpu.detailTextures) << level;
        EXPECT_EQ(soft.drawDistance, gpu.drawDistance) << level;
        EXPECT_EQ(soft.glow, gpu.glow) << level;
        EXPECT_GE(soft.glowDivisor, gpu.glowDivisor) << level;
    }
}

} // namespace
} // namespace np
