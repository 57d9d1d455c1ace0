/*
 * Checks the audio engine in three settings. On the silent device no callback runs, so a test
 * moves the voices itself, either by calling mix and reading the floats or by moving the clock.
 * WAV loading is checked with files built byte by byte in a temporary directory, both good and
 * faulty ones. SDL's dummy driver then brings in a real audio thread, where tests wait for a
 * result instead of counting frames. The log is captured throughout, so a test can ask for exactly
 * one line or for none.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioError.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// With every sample equal, the position in the clip does not matter and the output is just the
// value times the volumes, so mixes can be checked by simple sums.
np::ClipPtr constantClip(const std::string& name, std::size_t frames, float value) {
    return std::make_shared<const np::AudioClip>(
        np::AudioClip::fromSamples(name, 1, std::vector<float>(frames, value)));
}

// A mono ramp 0, 1/n, 2/n, ... so a position in the clip can be read back from the output.
np::ClipPtr rampClip(std::size_t frames) {
    std::vector<float> s(frames);
    // The last frame holds (n - 1) / n, for example 63/64, so a wrap back to 0 shows as a clear
    // drop.
    for (std::size_t i = 0; i < frames; ++i) s[i] = float(i) / float(frames);
    return std::make_shared<const np::AudioClip>(np::AudioClip::fromSamples("ramp", 1, std::move(s)));
}

// Output is interleaved stereo: frame f has its left sample at 2 * f and its right at 2 * f + 1.
// The buffer starts at -9, far outside the range of sound, so a sample that mix failed to write
// would show. Each call also moves the playing voices on by that many frames.
std::vector<float> mixFrames(np::AudioEngine& audio, std::size_t frames) {
    std::vector<float> out(2 * frames, -9.0f);
    audio.mix(out.data(), frames);
    return out;
}

// log is declared before audio, so it is built first and outlives the engine that was given it.
// Capture begins in the constructor body, after audio is built, so tests see lines from their own
// calls only.
class SilentAudio : public ::testing::Test {
protected:
    SilentAudio() { log.capture(true); log.toStderr(false); }
    np::Log log;
    np::AudioEngine audio{log, np::AudioDevice::Silent};
};

TEST_F(SilentAudio, OverlappingOneShotsSumAndScaleWithVolumeAndListener) {
    auto click = constantClip("click", 100, 0.25f);
    audio.playOneShot(click, 1.0f);
    audio.playOneShot(click, 1.0f);   // "click twice": both sound together
    audio.playOneShot(click, 0.5f);
    // Set after the plays and still in force for them: the listener volume is applied while
    // mixing, not fixed when a sound starts. The result is 0.625 * 0.5 = 0.3125.
    audio.setListenerVolume(0.5f);
    auto out = mixFrames(audio, 100);
    const float expected = (0.25f + 0.25f + 0.125f) * 0.5f;
    for (float v : out) ASSERT_FLOAT_EQ(v, expected);

    // Once finished, the voices are silent and free again.
    out = mixFrames(audio, 10);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SilentAudio, ListenerVolumeZeroIsSilenceAndTheSumIsClamped) {
    auto loud = constantClip("loud", 50, 0.9f);
    audio.playOneShot(loud);
    audio.playOneShot(loud);
    auto out = mixFrames(audio, 10);
    // 0.9 + 0.9 = 1.8 is cut to full scale.
    for (float v : out) ASSERT_EQ(v, 1.0f);

    // Only 10 of the 50 frames have been used, so the silence below comes from the listener volume
    // and not from the clips ending.
    audio.setListenerVolume(0.0f);
    EXPECT_EQ(audio.listenerVolume(), 0.0f);
    out = mixFrames(audio, 10);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST_F(SilentAudio, StereoClipKeepsItsChannels) {
    // Four interleaved floats with two channels make two frames, left 0.1 and right -0.2 in each.
    auto clip = std::make_shared<const np::AudioClip>(
        np::AudioClip::fromSamples("pan", 2, {0.1f, -0.2f, 0.1f, -0.2f}));
    audio.playOneShot(clip);
    auto out = mixFrames(audio, 2);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.2f);
}

TEST_F(SilentAudio, LoopingSourceWrapsAndNonLoopingSourceEnds) {
    auto ramp = rampClip(64);
    np::SourceId hum = audio.createSource();
    np::SourceId once = audio.createSource();
    ASSERT_TRUE(hum);
    ASSERT_NE(hum, once);
    audio.play(hum, ramp, true);

    // Three full rounds and five frames more, 197 in all, so the wrap is crossed three times.
    auto out = mixFrames(audio, 64 * 3 + 5);
    EXPECT_TRUE(audio.isPlaying(hum));
    EXPECT_FLOAT_EQ(out[2 * 64], out[0]);          // frame 64 is frame 0 again
    // Frame 195 is 3 * 64 + 3, which is frame 3 of the fourth round.
    EXPECT_FLOAT_EQ(out[2 * (64 * 3 + 3)], out[2 * 3]);

    // Stopped first, so that the next mix holds the second source alone.
    audio.stop(hum);
    audio.play(once, ramp, false);
    // 70 frames for a clip of 64: the last clip frame must be heard in full, and the six after it
    // must be silent.
    out = mixFrames(audio, 70);
    EXPECT_FALSE(audio.isPlaying(once));
    EXPECT_FALSE(audio.isPlaying(hum));
    EXPECT_FLOAT_EQ(out[2 * 63], 63.0f / 64.0f);
    for (std::size_t f = 64; f < 70; ++f) ASSERT_EQ(out[2 * f], 0.0f) << f;
}

TEST_F(SilentAudio, StoppedSourceFallsSilentAndPlayRestartsIt) {
    auto tone = constantClip("engine", 1000, 0.5f);
    np::SourceId s = audio.createSource();
    audio.play(s, tone, true);
    // The volume reaches a source that is already playing: 0.5 * 0.5 = 0.25.
    audio.setVolume(s, 0.5f);
    EXPECT_FLOAT_EQ(mixFrames(audio, 4)[0], 0.25f);
    audio.stop(s);
    EXPECT_FALSE(audio.isPlaying(s));
    for (float v : mixFrames(audio, 16)) ASSERT_EQ(v, 0.0f);
    audio.play(s, tone, true);
    EXPECT_TRUE(audio.isPlaying(s));
    EXPECT_FLOAT_EQ(mixFrames(audio, 4)[0], 0.25f); // keeps its volume across plays
}

TEST_F(SilentAudio, PitchChangesPlaybackSpeed) {
    auto ramp = rampClip(100);
    np::SourceId s = audio.createSource();
    // Set before play and still in force once it starts. At pitch 2 output frame 10 reads clip
    // frame 20, whose ramp value is 20/100.
    audio.setPitch(s, 2.0f);
    audio.play(s, ramp, false);
    auto out = mixFrames(audio, 60);
    EXPECT_FLOAT_EQ(out[2 * 10], 20.0f / 100.0f);
    EXPECT_FALSE(audio.isPlaying(s)); // 100 frames at double speed end after 50
    EXPECT_EQ(out[2 * 55], 0.0f);

    audio.setPitch(s, 0.5f);
    audio.play(s, ramp, false);
    out = mixFrames(audio, 3);
    // At half speed output frame 1 stands at position 0.5, so the mixer blends 0/100 and 1/100
    // into 0.005.
    EXPECT_FLOAT_EQ(out[2 * 1], 0.5f / 100.0f); // halfway between frames 0 and 1
}

TEST_F(SilentAudio, DestroyedSourceIdIsStaleAndHarmless) {
    auto tone = constantClip("engine", 1000, 0.5f);
    np::SourceId old = audio.createSource();
    audio.play(old, tone, true);
    audio.destroy(old);
    EXPECT_FALSE(audio.isPlaying(old));
    for (float v : mixFrames(audio, 8)) ASSERT_EQ(v, 0.0f);

    np::SourceId fresh = audio.createSource(); // may reuse the slot, never the id
    EXPECT_NE(fresh, old);
    audio.play(fresh, tone, true);
    // These three calls must act on the id and not on its slot. If the old id still reached a
    // reused slot, fresh would stop, fall to volume 0 or be destroyed, and the two checks after
    // them would fail.
    audio.stop(old);
    audio.setVolume(old, 0.0f);
    audio.destroy(old);
    EXPECT_TRUE(audio.isPlaying(fresh));
    EXPECT_FLOAT_EQ(mixFrames(audio, 1)[0], 0.5f);
    // A default id names no source and simply reads as not playing.
    EXPECT_FALSE(audio.isPlaying(np::SourceId{}));
}

TEST_F(SilentAudio, VolumeOfAllActiveSourcesLeavesOneShotsAlone) {
    auto tone = constantClip("engine", 1000, 0.5f);
    np::SourceId a = audio.createSource(), b = audio.createSource(), gone = audio.createSource();
    // Leaves a destroyed source among the live ones, which the volume change has to pass over.
    audio.destroy(gone);
    audio.play(a, tone, true);
    audio.play(b, tone, true);
    audio.playOneShot(tone, 1.0f);
    audio.setVolumeOfAllActiveSources(0.2f);
    // Two sources at 0.5 * 0.2 give 0.2, and the one-shot keeps its full 0.5, so the sum is 0.7.
    EXPECT_FLOAT_EQ(mixFrames(audio, 1)[0], 0.5f * 0.2f * 2 + 0.5f);
}

TEST_F(SilentAudio, TracksEveryPlayWithClockVolumeAndListener) {
    auto click = constantClip("click", 10, 0.1f);
    auto hum = constantClip("engine", 10, 0.1f);
    audio.setClock(1.5);
    audio.playOneShot(click, 0.8f);
    audio.playOneShot(click, 0.8f);
    // Comes after the two one-shots, whose entries must keep the 1.0 that held when they were
    // played: an entry is a snapshot, not a live view.
    audio.setListenerVolume(0.3f);
    audio.setClock(2.0);
    np::SourceId s = audio.createSource();
    audio.setVolume(s, 0.6f);
    audio.play(s, hum, true);

    const auto& p = audio.played();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].clip, "click");
    EXPECT_DOUBLE_EQ(p[0].time, 1.5);
    EXPECT_FLOAT_EQ(p[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(p[0].listenerVolume, 1.0f);
    EXPECT_TRUE(p[0].oneShot);
    EXPECT_EQ(p[1].clip, "click");
    EXPECT_EQ(p[2].clip, "engine");
    EXPECT_DOUBLE_EQ(p[2].time, 2.0);
    EXPECT_FLOAT_EQ(p[2].volume, 0.6f);
    EXPECT_FLOAT_EQ(p[2].listenerVolume, 0.3f);
    EXPECT_TRUE(p[2].loop);
    EXPECT_FALSE(p[2].oneShot);
}

TEST_F(SilentAudio, ClockMovesSilentVoicesOn) {
    // kRate frames last one second, so this clip lasts half a second.
    auto half = constantClip("chime", np::AudioClip::kRate / 2, 0.1f);
    np::SourceId s = audio.createSource();
    audio.setClock(10.0);
    audio.play(s, half, false);
    // No mix is called here; the clock alone carries the voice. Started at 10.0 it would end at
    // 10.5, so at 10.4 it still plays and at 10.51 it is over.
    audio.setClock(10.4);
    EXPECT_TRUE(audio.isPlaying(s));
    audio.setClock(10.3); // a step back moves nothing
    audio.setClock(10.51);
    EXPECT_FALSE(audio.isPlaying(s));
}

TEST_F(SilentAudio, PausedVoicesHoldTheirPlace) {
    auto half = constantClip("chime", np::AudioClip::kRate / 2, 0.1f);
    np::SourceId s = audio.createSource();
    audio.setClock(10.0);
    audio.play(s, half, false);
    // 0.4 of the 0.5 seconds are used up before the pause, which leaves 0.1.
    audio.setClock(10.4);
    audio.setPaused(true);
    audio.setPaused(true); // twice is once
    audio.setClock(30.0);  // the time behind moves nothing
    EXPECT_TRUE(audio.isPlaying(s));
    audio.playOneShot(half); // waits with the rest
    audio.setPaused(false);
    // Time counts again from 30.0, the last clock value seen while paused: 0.4 + 0.09 is still
    // short of 0.5, and 0.4 + 0.11 is past it.
    audio.setClock(30.09);
    EXPECT_TRUE(audio.isPlaying(s));
    audio.setClock(30.11);
    EXPECT_FALSE(audio.isPlaying(s));
}

TEST_F(SilentAudio, VoicesRunOutWithoutCrashing) {
    auto click = constantClip("click", 1000, 0.0f);
    std::vector<np::SourceId> sources;
    // Each source holds a voice from its creation, even when it plays nothing, so this many take
    // them all.
    for (std::size_t i = 0; i < np::Mixer::kMaxVoices; ++i) sources.push_back(audio.createSource());
    EXPECT_TRUE(sources.back());
    // With no voice left createSource returns an id that reads as false and logs one line; it does
    // not throw.
    EXPECT_FALSE(audio.createSource());
    EXPECT_EQ(log.captured().size(), 1u);
    audio.playOneShot(click); // no voice left: dropped but still tracked
    EXPECT_EQ(audio.played().size(), 1u);
    // Destroying a source gives its voice back, so the next creation succeeds.
    audio.destroy(sources[3]);
    EXPECT_TRUE(audio.createSource());
}

// --- WAV files ------------------------------------------------------------------------

struct WavSpec {
    // The defaults describe a valid file: integer PCM, mono, 16 bits. The tests fill the fields by
    // position, as in {3, 1, 22050, 32}, so their order must stay tag, channels, rate, bits.
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// WAV numbers are little-endian, so the low byte goes first: 0x4000 is written as 00 40.
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, std::uint16_t(v));
    put16(b, std::uint16_t(v >> 16));
}
// Writes exactly four characters without a terminator, so t must hold at least four.
void putTag(std::vector<std::uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
}

// A WAV file; `claimedData` overrides the data chunk's size field (to fake a truncation).
std::vector<std::uint8_t> wavBytes(const WavSpec& spec, const std::vector<std::uint8_t>& data,
                                   std::uint32_t claimedData = 0, bool withListChunk = false) {
    std::vector<std::uint8_t> b;
    putTag(b, "RIFF");
    put32(b, 0); // patched below
    putTag(b, "WAVE");
    if (withListChunk) { // an odd-sized chunk the reader must skip, padding included
        putTag(b, "LIST");
        // The size field leaves out the padding byte: it says 3 although 4 bytes follow. A reader
        // that skipped only 3 would look for the next chunk one byte too early.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, spec.tag);
    put16(b, spec.channels);
    put32(b, spec.rate);
    // Bytes per second, then bytes per frame: the default format gives 22050 * 1 * 16 / 8 = 44100
    // and 2.
    put32(b, spec.rate * spec.channels * spec.bits / 8);
    put16(b, std::uint16_t(spec.channels * spec.bits / 8));
    put16(b, spec.bits);
    putTag(b, "data");
    // Zero stands for the true size, so a nonzero claim is needed to make the header disagree with
    // the data.
    put32(b, claimedData ? claimedData : std::uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out its own tag and size field. With 200 data bytes and no LIST chunk
    // the file has 244 bytes and the field says 236.
    const std::uint32_t riff = std::uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = std::uint8_t(riff >> (8 * i));
    return b;
}

class WavFiles : public ::testing::Test {
protected:
    WavFiles() {
        // The test name is part of the path, so the tests of this fixture do not share a
        // directory, which the destructor removes with all its files.
        dir = fs::temp_directory_path() /
              ("np_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~WavFiles() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed to the loader.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        return path;
    }
    fs::path dir;
};

TEST_F(WavFiles, BadFilesGiveOneLineNamingFileAndFault) {
    const std::vector<std::uint8_t> pcm(200, 0);
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes; // empty: do not create the file
        const char* fault;
    } cases[] = {
        {"missing.wav", {}, "cannot open file (No such file or directory)"},
        {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a RIFF/WAVE file"},
        {"short.wav", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {"truncated.wav", wavBytes({}, pcm, 4000), "truncated data chunk (header says 4000 bytes, file holds 200)"},
        {"float.wav", wavBytes({3, 1, 22050, 32}, pcm), "unsupported format (format tag 3, only integer PCM is read)"},
        {"24bit.wav", wavBytes({1, 1, 22050, 24}, pcm), "unsupported format (24-bit samples, only 8 and 16 are read)"},
        {"surround.wav", wavBytes({1, 6, 22050, 16}, pcm), "unsupported format (6 channels, only mono and stereo are read)"},
        {"empty.wav", wavBytes({}, {}), "no samples in data chunk"},
    };
    for (const Case& c : cases) {
        const std::string path = c.bytes.empty() ? (dir / c.file).string() : write(c.file, c.bytes);
        try {
            np::AudioClip::load(path);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.file << " loaded";
        } catch (const np::AudioError& e) {
            // The whole message is compared, so a change of wording in the loader has to be made
            // in the table too.
            EXPECT_EQ(std::string(e.what()), "audio clip " + path + ": " + c.fault);
        }
    }
}

TEST_F(WavFiles, PcmFormatsLoadResampledToTheMixRate) {
    // 8-bit mono at 24 kHz: 0x80 is silence, 0xC0 is +0.5.
    std::vector<std::uint8_t> eight(240, 0xC0);
    // 8-bit samples are unsigned around 0x80, so 0xC0 gives (192 - 128) / 128 = 0.5. The one
    // silent frame at the start creates a step on which the resampling can be seen.
    eight[0] = 0x80;
    auto clip = np::AudioClip::load(write("blip.wav", wavBytes({1, 1, 24000, 8}, eight, 0, true)));
    EXPECT_EQ(clip.name(), "blip");
    EXPECT_EQ(clip.channels(), 1);
    // 240 frames at 24 kHz become 480 at 48 kHz, so every second output frame falls between two
    // input frames.
    EXPECT_EQ(clip.frames(), 480u);
    EXPECT_FLOAT_EQ(clip.samples()[0], 0.0f);
    EXPECT_FLOAT_EQ(clip.samples()[1], 0.25f); // halfway to the next input frame
    EXPECT_FLOAT_EQ(clip.samples()[100], 0.5f);

    // 16-bit stereo at the mix rate: copied as is.
    std::vector<std::uint8_t> sixteen;
    for (int i = 0; i < 10; ++i) {
        put16(sixteen, 0x4000);                  // +0.5 left
        // The cast keeps the bit pattern of the negative number, 0xE000, which read as signed
        // 16-bit is -8192 / 32768 = -0.25.
        put16(sixteen, std::uint16_t(-0x2000));  // -0.25 right
    }
    clip = np::AudioClip::load(write("horn.wav", wavBytes({1, 2, 48000, 16}, sixteen)));
    EXPECT_EQ(clip.channels(), 2);
    ASSERT_EQ(clip.frames(), 10u);
    // Samples 18 and 19 are the left and right of the last of the ten frames.
    EXPECT_FLOAT_EQ(clip.samples()[18], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples()[19], -0.25f);
}

// --- SDL's dummy driver: a real device and a real audio thread ------------------------

class DummyDriver : public ::testing::Test {
protected:
    // The driver must be chosen before an AudioEngine is built, so the tests create theirs in the
    // body instead of the fixture holding one. Capture is on by then too, which lets a failed
    // opening be read from the log.
    DummyDriver() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.capture(true);
        log.toStderr(false);
    }
    // Clears the variable, so tests that run later in this process do not inherit the driver.
    ~DummyDriver() override { ::unsetenv("SDL_AUDIODRIVER"); }
    np::Log log;
};

// Polls up to 400 times, 5 ms apart, so it gives up after about two seconds or a little more. It
// returns as soon as the condition holds, so a quick machine loses no time.
template <class F> bool waitFor(F condition) {
    for (int i = 0; i < 400; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(DummyDriver, AudioThreadPlaysSourcesWhileMainThreadChangesThem) {
    np::AudioEngine audio(log);
    ASSERT_FALSE(audio.isSilent()) << (log.captured().empty() ? "" : log.captured()[0]);
    auto hum = constantClip("engine", 4800, 0.2f);
    auto blip = constantClip("click", 480, 0.2f); // 10 ms
    np::SourceId engine = audio.createSource();
    np::SourceId once = audio.createSource();
    audio.play(engine, hum, true);
    audio.play(once, blip, false);
    // The callback, not this thread, runs the short one out.
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(once); }));
    // Changes pitch, volume and listener volume while the callback is mixing, and starts 200
    // one-shots. The short sleep every 50 rounds gives the audio thread time to run in between.
    for (int i = 0; i < 200; ++i) {
        audio.setPitch(engine, 0.5f + float(i % 10) * 0.2f);
        audio.setVolume(engine, float(i % 5) / 5.0f);
        audio.playOneShot(blip, 0.5f);
        audio.setListenerVolume(float(i % 3) / 2.0f);
        if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(audio.isPlaying(engine));
    std::vector<float> out(2 * 256);
    audio.mix(out.data(), 256); // safe alongside the callback
    audio.destroy(engine);
    EXPECT_FALSE(audio.isPlaying(engine));
    // Two source plays and 200 one-shots; each is entered whether or not a voice was free for it.
    EXPECT_EQ(audio.played().size(), 202u);
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(DummyDriver, APausedDeviceHoldsItsVoicesUntilResumed) {
    np::AudioEngine audio(log);
    ASSERT_FALSE(audio.isSilent()) << (log.captured().empty() ? "" : log.captured()[0]);
    auto blip = constantClip("click", 480, 0.2f); // 10 ms
    np::SourceId once = audio.createSource();
    // Paused before the play, so the voice is held from its first frame.
    audio.setPaused(true);
    audio.play(once, blip, false);
    // However long it waits, a held voice does not move; so a slow machine cannot fail this.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(audio.isPlaying(once));
    audio.setPaused(false);
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(once); }));
}

TEST_F(DummyDriver, UnknownDriverFallsBackToSilentWithOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    np::AudioEngine audio(log);
    EXPECT_TRUE(audio.isSilent());
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].find("playing silently"), std::string::npos) << log.captured()[0];
    // Falling back leaves the engine usable: plays are still tracked.
    audio.playOneShot(constantClip("click", 10, 0.1f));
    EXPECT_EQ(audio.played().size(), 1u);
}

} // namespace
