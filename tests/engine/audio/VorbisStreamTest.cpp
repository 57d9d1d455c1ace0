// Streamed Ogg Vorbis: the menu music mixed from its file as it plays, against stb_vorbis's
// own decoding of the whole file; its end, its loop, its time on the silent device, bad
// files, and the decoder on the audio thread.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioError.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace np {
namespace {

// Found once, while the program starts up and before a test runs. The name has no extension;
// Content finds the file that carries it.
const std::filesystem::path kMusic = Content(NEONPARK_CONTENT_DIR).path("sounds", "music_menu");

// Stream buffer iterators take the bytes as they are, with no whitespace skipped. A file that
// cannot be opened gives an empty vector and no error.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole file decoded at once by stb_vorbis itself, first channel, -1..1.
std::vector<float> decodedWhole() {
    const std::vector<std::uint8_t> bytes = fileBytes(kMusic);
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    // Returns the frames per channel, or a negative number on failure, in which case the loop does
    // not run and the result is empty. The samples are interleaved, hence the step of channels
    // below.
    const int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &pcm);
    std::vector<float> out;
    for (int f = 0; f < frames; ++f) out.push_back(float(pcm[f * channels]) / 32768.0f);
    // stb_vorbis allocates this buffer and leaves it to the caller to free.
    std::free(pcm);
    return out;
}

// Mixes in the device's slices, as its callback would.
std::vector<float> mixed(AudioEngine& audio, std::size_t frames) {
    std::vector<float> out(2 * frames);
    // The last slice takes only what is left: 1100 frames are mixed as 512, 512 and 76.
    for (std::size_t at = 0; at < frames; at += 512) audio.mix(out.data() + 2 * at, std::min<std::size_t>(512, frames - at));
    return out;
}

// log comes before audio so that it outlives the engine. The clip is shared by the plays of a
// test, while the place in the stream belongs to each play.
struct Streams : testing::Test {
    Streams() {
        log.capture(true);
        log.toStderr(false);
    }
    Log log;
    AudioEngine audio{log, AudioDevice::Silent};
    ClipPtr music = loadClip(kMusic.string());
};

TEST_F(Streams, ALoopingStreamPlaysEveryFrameOfTheFileRoundAndRound) {
    ASSERT_TRUE(music->streamed());
    const std::vector<float> whole = decodedWhole();
    // Needed before the comparison below, which uses the decoded length as the length of one
    // round.
    ASSERT_EQ(whole.size(), music->frames());
    SourceId s = audio.createSource();
    audio.setVolume(s, 0.5f);
    audio.play(s, music, true);
    // Two and a half times round, through every slice, chunk and the two seams.
    const double step = double(music->rate()) / AudioClip::kRate;
    // One output frame moves 22050 / 48000 = 0.459375 file frames. The twelve seconds are 264600
    // file frames, or 576000 output frames, so two and a half rounds are about 1440000.
    const std::size_t frames = std::size_t(2.5 * double(whole.size()) / step);
    const std::vector<float> out = mixed(audio, frames);
    double worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        // Works out where output frame f falls in the file, counted from the start each time so
        // that no rounding adds up. Position 264599.5 lies between the last frame and frame 0,
        // which is why j wraps.
        const double pos = std::fmod(double(f) * step, double(whole.size()));
        const std::size_t i = std::size_t(pos), j = (i + 1) % whole.size();
        // Linear blend of the two neighbouring frames, times the source volume of 0.5.
        const double want = 0.5 * (whole[i] + (whole[j] - whole[i]) * (pos - double(i)));
        // Both sides are compared with the file's first channel, so they are expected to sound the
        // same.
        const double err = std::max(std::fabs(out[2 * f] - want), std::fabs(out[2 * f + 1] - want));
        // Keeps only the worst frame, so a failure prints one line and not a million.
        if (err > worst) worst = err, worstAt = f;
    }
    EXPECT_LT(worst, 1e-4) << "at frame " << worstAt; // stb's 16-bit rounding, no more
    EXPECT_TRUE(audio.isPlaying(s));
}

TEST_F(Streams, AStreamThatDoesNotLoopEndsAfterItsLastFrame) {
    SourceId s = audio.createSource();
    audio.play(s, music, false);
    // Length in output frames: 12 seconds * 48000 = 576000.
    const std::size_t length = std::size_t(music->seconds() * AudioClip::kRate);
    // Stops eight frames short, where the source must still be playing.
    mixed(audio, length - 8);
    EXPECT_TRUE(audio.isPlaying(s));
    // Eight of these frames belong to the music and eight lie behind it. Silence is checked from
    // frame 10, which leaves two frames of room around the end.
    const std::vector<float> tail = mixed(audio, 16);
    EXPECT_FALSE(audio.isPlaying(s));
    for (std::size_t f = 10; f < 16; ++f) EXPECT_EQ(tail[2 * f], 0.0f) << f;
    audio.play(s, music, false); // played again: from the start, with a decoder of its own
    EXPECT_TRUE(audio.isPlaying(s));
    const std::vector<float> start = mixed(audio, 4);
    EXPECT_NEAR(start[0], decodedWhole()[0], 1e-4);
}

TEST_F(Streams, TheSilentDeviceCountsAStreamsTimeAtItsOwnRate) {
    SourceId once = audio.createSource(), fast = audio.createSource(), round = audio.createSource();
    audio.setClock(1.0);
    audio.play(once, music, false);
    audio.play(fast, music, false);
    // Changed after the play began, yet it governs the whole length: 12 seconds at double speed
    // take 6, so this one ends at 7.0 while the others reach 13.0.
    audio.setPitch(fast, 2.0f);
    audio.playOneShot(music);
    audio.play(round, music, true);
    audio.setClock(6.9);
    EXPECT_TRUE(audio.isPlaying(fast));
    audio.setClock(7.1);
    EXPECT_FALSE(audio.isPlaying(fast));
    audio.setClock(12.9);
    EXPECT_TRUE(audio.isPlaying(once));
    audio.setClock(13.1);
    EXPECT_FALSE(audio.isPlaying(once));
    // 39 seconds after the start, more than three rounds, and a looping stream is still playing.
    audio.setClock(40.0);
    EXPECT_TRUE(audio.isPlaying(round));
}

TEST_F(Streams, BadFilesGiveOneLineNamingTheFile) {
    const std::vector<std::uint8_t> ogg = fileBytes(kMusic);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("np_vorbis_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty.ogg", {}},
        {"text.ogg", {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'}},
        {"cut.ogg", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 200)}, // its headers cut short
        {"wave.ogg", fileBytes(Content(NEONPARK_CONTENT_DIR).path("sounds", "click"))},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / c.file).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        try {
            AudioClip::load(path);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const AudioError& e) {
            // rfind from position 0 tests whether the message begins with this text. The error
            // number that follows is left open, as it depends on what the decoder met.
            EXPECT_EQ(std::string(e.what()).rfind("audio clip " + path + ": not an Ogg Vorbis stream (decoder error ", 0), 0u)
                << e.what();
        }
    }
    // Fails on opening, before the decoder is involved, so here the full message is known and
    // compared.
    try {
        AudioClip::load((dir / "missing.ogg").string());
        ADD_FAILURE() << "a missing file loaded";
    } catch (const AudioError& e) {
        EXPECT_EQ(std::string(e.what()), "audio clip " + (dir / "missing.ogg").string() + ": cannot open file (No such file or directory)");
    }
    std::filesystem::remove_all(dir);
}

// The real audio thread decodes while the main thread turns the music's knobs.
TEST(StreamOnTheAudioThread, DecodesWhileTheMainThreadChangesTheSource) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    log.capture(true);
    log.toStderr(false);
    {
        AudioEngine audio(log);
        ASSERT_FALSE(audio.isSilent()) << (log.captured().empty() ? "" : log.captured()[0]);
        ClipPtr music = loadClip(kMusic.string());
        SourceId s = audio.createSource();
        audio.play(s, music, true);
        for (int i = 0; i < 100; ++i) {
            // Pitch runs from 0.5 to 4 in steps of 0.5, and the volume below from 0 to 0.75.
            audio.setPitch(s, 0.5f + float(i % 8) * 0.5f);
            audio.setVolume(s, float(i % 4) / 4.0f);
            // Happens at rounds 0, 25, 50 and 75, looping at 0 and 50 only.
            if (i % 25 == 0) audio.play(s, music, i % 50 == 0); // a fresh decoder, handed over mid-play
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last play, at round 75, does not loop, but even at pitch 4 the music takes three
        // seconds, far longer than the 25 short rounds that are left.
        EXPECT_TRUE(audio.isPlaying(s));
        audio.destroy(s);
    }
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(log.captured().empty());
}

} // namespace
} // namespace np
