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

} // namespace
} // namespace np
