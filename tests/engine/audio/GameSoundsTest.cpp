// Checks the game's own sounds in content/sounds as the engine loads them: each loads,
// stays below full scale, carries no DC offset, and the loops join without a click. The
// music is streamed Ogg Vorbis, heard here as the mixer's decoder reads it.
#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

struct Sound {
    const char* name;
    bool loops;
    bool music; // streamed
};

constexpr Sound kSounds[] = {
    {"click", false, false},   {"click_negative", false, false}, {"engine", true, false},
    {"horn", false, false},    {"chime", false, false},          {"crash", false, false},
    {"applause", false, false}, {"countdown", false, false},     {"go", false, false},
    {"coins", false, false},   {"music_menu", true, true},
};

// Every sample of the clip's first channel as it plays at its own rate.
std::vector<float> heard(const np::AudioClip& clip) {
    if (!clip.streamed()) {
        std::vector<float> mono;
        for (std::size_t f = 0; f < clip.frames(); ++f) mono.push_back(clip.samples()[f * std::size_t(clip.channels())]);
        return mono;
    }
    std::vector<float> stereo(2 * clip.frames(), 0.0f);
    auto stream = clip.openStream();
    EXPECT_TRUE(stream);
    if (stream) stream->mixInto(stereo.data(), clip.frames(), 1.0f, 1.0, false); // false: it ran out, as it should
    std::vector<float> mono;
    for (std::size_t f = 0; f < clip.frames(); ++f) mono.push_back(stereo[2 * f]);
    return mono;
}

TEST(GameSounds, LoadCleanAndLoopSeamlessly) {
    const np::Content content(NEONPARK_CONTENT_DIR);
    std::uintmax_t bytes = 0;
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.name);
        const auto path = content.path("sounds", s.name);
        EXPECT_EQ(path.extension(), s.music ? ".ogg" : ".wav");
        bytes += std::filesystem::file_size(path);
        const np::AudioClip clip = np::AudioClip::load(path.string());
        EXPECT_EQ(clip.streamed(), s.music);
        const std::vector<float> x = heard(clip);
        ASSERT_GT(x.size(), 1000u);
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
    EXPECT_LT(bytes, 500'000u);
}

// The menu music is twelve seconds at 22050 frames a second, every frame of it, and a
// clip holds only its file, not the decoded sound.
TEST(GameSounds, TheMusicIsStreamedWhole) {
    const np::AudioClip music = np::AudioClip::load(np::Content(NEONPARK_CONTENT_DIR).path("sounds", "music_menu").string());
    EXPECT_EQ(music.rate(), 22050);
    EXPECT_EQ(music.frames(), 12u * 22050u);
    EXPECT_DOUBLE_EQ(music.seconds(), 12.0);
    EXPECT_LT(music.bytesHeld(), 100'000u);
}

} // namespace
