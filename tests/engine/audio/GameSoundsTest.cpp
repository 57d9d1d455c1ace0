// Checks the game's own sounds in content/sounds as the engine loads them: each loads,
// stays below full scale, carries no DC offset, and the loops join without a click.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

struct Sound {
    const char* name;
    bool loops;
};

constexpr Sound kSounds[] = {
    {"click", false}, {"click_negative", false}, {"engine", true}, {"horn", false},
    {"chime", false}, {"crash", false},          {"applause", false}, {"countdown", false},
    {"go", false},    {"coins", false},          {"music_menu", true},
};

TEST(GameSounds, LoadCleanAndLoopSeamlessly) {
    const std::filesystem::path dir = std::filesystem::path(NEONPARK_CONTENT_DIR) / "sounds";
    std::uintmax_t bytes = 0;
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.name);
        const auto path = dir / (std::string(s.name) + ".wav");
        bytes += std::filesystem::file_size(path);
        const np::AudioClip clip = np::AudioClip::load(path.string());
        const auto& x = clip.samples();
        ASSERT_GT(clip.frames(), 1000u);
        double sum = 0, peak = 0, maxStep = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            sum += x[i];
            peak = std::max(peak, double(std::fabs(x[i])));
            if (i > 0) maxStep = std::max(maxStep, double(std::fabs(x[i] - x[i - 1])));
        }
        EXPECT_LT(peak, 0.98);   // below 0 dBFS with headroom
        EXPECT_GT(peak, 0.05);   // and not silent
        EXPECT_LT(std::fabs(sum / double(x.size())), 0.002);
        const double seam = std::fabs(x.back() - x.front());
        if (s.loops) {
            // The wrap from the last sample to the first is no bigger a jump than the
            // sound makes anywhere inside itself.
            EXPECT_LE(seam, maxStep * 1.05 + 1e-4);
        } else {
            // One-shots start and end at rest.
            EXPECT_LT(std::fabs(x.front()), 0.01);
            EXPECT_LT(std::fabs(x.back()), 0.01);
        }
    }
    EXPECT_LT(bytes, 1'500'000u);
}

} // namespace
