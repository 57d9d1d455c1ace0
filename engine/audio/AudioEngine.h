#pragma once
// The game's sound output: one-shot sounds, long-lived sources (engine hum, music) and a
// listener volume, mixed on SDL's audio thread into a float stereo device at
// AudioClip::kRate (SDL converts to whatever the hardware wants).
//
// Threads: every member is called on the main thread. The SDL callback runs on the audio
// thread; all state it reads is changed only under the audio device lock.
//
// Silent device: plays nothing and needs no audio hardware, but tracks every play the
// same way, and setClock() moves its voices on with the clock (unless paused) so that
// isPlaying() still turns false when a sound would have ended. A real device that cannot be opened falls
// back to silent with one log line.
//
// Sources belong to the caller: whoever creates one destroys it when its owner goes away
// (destroy() stops it). Ids of destroyed sources are stale and every call with them is
// ignored (isPlaying() is false), so a late call from a dying owner is harmless. Sources
// still alive when the engine is destroyed go with it.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace np {

class Log;

// A handle to a source. Like every engine handle (engine/core/ObjectId.h), a default
// SourceId is no source: generation 0 is never issued.
struct SourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const SourceId&, const SourceId&) = default;
};

// One play, as the tracking list records it.
struct PlayedSound {
    std::string clip;       // the clip's name, the file stem: "click"
    double time = 0.0;      // the caller's clock (setClock) when the play started, seconds
    float volume = 1.0f;    // the voice's own volume, 0..1
    float listenerVolume = 1.0f; // the listener volume at that moment, 0..1
    bool loop = false;
    bool oneShot = true;    // false when played through a source
};

enum class AudioDevice { System, Silent };

class AudioEngine {
public:
    AudioEngine(Log& log, AudioDevice device = AudioDevice::System);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    bool isSilent() const { return device_ == 0; }

    // Fire and forget; several may overlap, even of the same clip. Dropped (but still
    // tracked) when all voices are busy. Volume 0..1.
    void playOneShot(const ClipPtr& clip, float volume = 1.0f);

    // An invalid id (and one log line) when every voice is taken.
    SourceId createSource();
    void play(SourceId id, const ClipPtr& clip, bool loop); // restarts from the beginning
    void stop(SourceId id);
    bool isPlaying(SourceId id) const;
    void setVolume(SourceId id, float volume); // 0..1
    void setPitch(SourceId id, float pitch);   // playback speed, clamped to 0.1..4
    void destroy(SourceId id);

    // Holds every voice where it is (the game went behind) and lets them go on again. The
    // sound card stops asking for sound; the silent device stops moving voices on. Plays
    // while paused start when the pause ends.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Master gain over everything, 0..1.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listener_; }
    // Sets the volume of every source that exists now (one-shots are left alone).
    void setVolumeOfAllActiveSources(float volume);

    // The caller's clock, in seconds, stamped on each play. On the silent device it also
    // moves voices on by the time since the last call (a backwards step moves nothing).
    void setClock(double seconds);
    double clock() const { return clock_; }

    const std::vector<PlayedSound>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }

    // Mixes `frames` stereo frames into `out` (2 * frames floats) exactly as the device
    // callback does, advancing the voices. For tests; the real device calls it itself.
    void mix(float* out, std::size_t frames);

private:
    struct Source {
        std::uint32_t generation = 0; // of the live source in this slot, 0 when free
        float volume = 1.0f;
    };

    static void callback(void* self, std::uint8_t* stream, int bytes);
    bool live(SourceId id) const;
    // Puts `voice` in a free slot; returns the slot, or Mixer::kMaxVoices when all are busy.
    std::size_t claimVoice(Voice voice);
    void record(const ClipPtr& clip, float volume, bool loop, bool oneShot);
    void lock() const;
    void unlock() const;

    Log& log_;
    std::uint32_t device_ = 0; // SDL_AudioDeviceID, 0 when silent
    bool ownsSubsystem_ = false;
    Mixer mixer_;
    std::array<Source, Mixer::kMaxVoices> sources_{};
    std::uint32_t nextGeneration_ = 1;
    float listener_ = 1.0f;
    bool paused_ = false;
    double clock_ = 0.0;
    double silentCarry_ = 0.0; // fraction of a frame not yet advanced on the silent device
    // A level's worth of plays: the tracking list grows only in long runs.
    static constexpr std::size_t kReservedPlays = 512;
    std::vector<PlayedSound> played_;
};

} // namespace np
