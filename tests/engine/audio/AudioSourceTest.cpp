// Sound in the object world, through real screen objects and the game's own sound files:
// one-shots that overlap, the listener volume, looping sources that stop with their object,
// the engine hum's level.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioOut.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/content/Content.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

// Runs a real engine on one screen of four objects. f is declared before audio because audio is
// taken from the engine that f holds.
struct AudioWorld : testing::Test {
    test::EngineFixture f;
    AudioOut* audio = &f.engine->audio();

    AudioWorld() {
        const Content real(NEONPARK_CONTENT_DIR);
        for (const char* name : {"click", "music_menu", "engine"}) {
            const std::filesystem::path file = real.path("sounds", name); // the music is streamed Ogg
            // write leaves an empty file at the target and hands back its path, so the copy must
            // be allowed to overwrite what is already there.
            std::filesystem::copy_file(file, f.dir.write("sounds/" + file.filename().string(), ""),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // Music and Car start by themselves. Beep has a clip but waits for play(), and PlayButton
        // has no clip at all, so it can only sound through one-shots.
        f.screens({{"Menu", R"({"objects": [
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "music_menu", "loop": true, "playOnStart": true, "volume": 0.8}]},
            {"name": "PlayButton", "components": [{"type": "AudioSource", "volume": 0.5}]},
            {"name": "Car", "components": [{"type": "AudioSource", "clip": "engine", "loop": true, "playOnStart": true},
                                           {"type": "EngineSound", "minPitch": 1, "maxPitch": 2, "minVolume": 0.5, "maxVolume": 1}]},
            {"name": "Beep", "components": [{"type": "AudioSource", "clip": "click"}]}]})"}});
        // Comes last, so the sound files and the screen are in place before the engine starts.
        f.start();
    }
    // Only for objects that carry an AudioSource: the result of get is dereferenced without a
    // check.
    AudioSource& source(const std::string& name) { return *f.object(name).get<AudioSource>(); }
    // Counts over the whole play history, not over what sounds now; a finished or stopped play
    // still counts.
    int plays(const std::string& clip) const {
        int n = 0;
        for (auto& p : audio->played()) n += p.clip == clip;
        return n;
    }
};

TEST_F(AudioWorld, OneShotsAtTheSameMomentAreTwoPlaysAtTheSourcesVolume) {
    SoundRef click{"click"};
    f.frames(3);
    source("PlayButton").playOneShot(click);
    source("PlayButton").playOneShot(click);
    ASSERT_EQ(plays("click"), 2);
    // Read this reference only before the next play, since a new entry may move the others in
    // memory.
    auto& last = audio->played().back();
    EXPECT_EQ(last.time, audio->played()[audio->played().size() - 2].time);
    EXPECT_DOUBLE_EQ(last.time, f.engine->clock().now());
    EXPECT_FLOAT_EQ(last.volume, 0.5f);
    EXPECT_TRUE(last.oneShot);

    audio->playOneShot(f.object("Music"), SoundRef{"missing"});
    audio->playOneShot(f.object("Music"), SoundRef{"missing"});
    EXPECT_EQ(f.log.captured(), std::vector<std::string>{"sounds/missing.wav: no such sound"}); // once per name
}

TEST_F(AudioWorld, ListenerVolumeIsKeptAndStampedOnEachPlay) {
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
    audio->setListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.25f);
    source("Beep").play();
    EXPECT_FLOAT_EQ(audio->played().back().listenerVolume, 0.25f);
    // Out of range, so it is held at the upper end: 3 becomes 1.
    audio->setListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
}

TEST_F(AudioWorld, ALoopingSourcePlaysAcrossFramesAndStopsWithItsObject) {
    f.frames(1);
    AudioSource& music = source("Music");
    ASSERT_TRUE(music.isPlaying());
    EXPECT_EQ(plays("music_menu"), 1);
    f.frames(Engine::headlessFrames(8)); // longer than the clip: it loops
    EXPECT_TRUE(music.isPlaying());

    // Both switches are checked with no frame in between, so stopping and starting again must
    // happen inside setActive itself.
    f.object("Music").setActive(false);
    EXPECT_FALSE(music.isPlaying());
    f.object("Music").setActive(true); // plays on start again when it comes back
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(plays("music_menu"), 2);

    // The reference music must not be used from here on, as its object goes away. The unchanged
    // count shows that removal starts no further play.
    f.engine->world().destroy(f.object("Music"));
    f.frames(1);
    EXPECT_EQ(plays("music_menu"), 2);
}

TEST_F(AudioWorld, AOnceOnlySourceEndsWithGameTime) {
    AudioSource& beep = source("Beep");
    beep.play();
    EXPECT_TRUE(beep.isPlaying());
    f.frames(60); // far longer than a click
    EXPECT_FALSE(beep.isPlaying());
    beep.stop(); // stopping a finished source is harmless
}

TEST_F(AudioWorld, VolumeOfAllActiveSourcesReachesLiveSourcesOnly) {
    f.object("Music").setActive(false);
    // Active refers to the object, not to sound being heard: PlayButton is playing nothing, yet
    // its volume is overwritten too.
    audio->setVolumeOfAllActiveSources(0.0f);
    EXPECT_FLOAT_EQ(source("Car").volume, 0.0f);
    EXPECT_FLOAT_EQ(source("PlayButton").volume, 0.0f);
    EXPECT_FLOAT_EQ(source("Music").volume, 0.8f); // inactive, left alone
    source("PlayButton").playOneShot(SoundRef{"click"});
    EXPECT_FLOAT_EQ(audio->played().back().volume, 0.0f); // one-shots through a muted source are muted
}

TEST_F(AudioWorld, EngineSoundMapsItsLevelToPitchAndGainOverTheVolume) {
    f.frames(1);
    auto& hum = *f.object("Car").get<EngineSound>();
    AudioSource& car = source("Car");
    // Nothing has set a level yet, so the hum rests at its minimum pitch and volume.
    EXPECT_FLOAT_EQ(car.pitch, 1.0f);
    EXPECT_FLOAT_EQ(car.gain(), 0.5f);
    // Halfway between the limits: pitch 1 + 0.5 * (2 - 1) = 1.5, gain 0.5 + 0.5 * (1 - 0.5) =
    // 0.75.
    hum.setLevel(0.5f);
    EXPECT_FLOAT_EQ(car.pitch, 1.5f);
    EXPECT_FLOAT_EQ(car.gain(), 0.75f);
    // The level is held to at most 1, so 7 gives the maximum pitch of 2 and not 8.
    hum.setLevel(7.0f);
    EXPECT_FLOAT_EQ(hum.level(), 1.0f);
    EXPECT_FLOAT_EQ(car.pitch, 2.0f);
    // setLevel works on pitch and gain and leaves the volume field as it was set, so the mute
    // survives the next level change and the source keeps running.
    car.setVolume(0.0f); // a muted game stays muted however hard the motor works
    hum.setLevel(1.0f);
    EXPECT_FLOAT_EQ(car.volume, 0.0f);
    EXPECT_TRUE(car.isPlaying());
}

} // namespace
} // namespace np
