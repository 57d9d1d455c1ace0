#pragma once
// The game's sound service (Context::audio): an AudioEngine (silent in headless runs and
// tests, the sound card in the window), sound clips read once by name from
// content/sounds/NAME.wav, one-shot sounds played from objects, the listener volume, and
// the list of what played for scenarios.
//
// As a frame system it stamps every play with game time and, on the silent device, moves
// sounds on with game time, so a sound's end is the same in every run.
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AssetRef.h"
#include "engine/core/FrameSystem.h"

namespace np {

class AudioSource;
class Content;
class GameClock;
class Log;
class Object;
class World;

class AudioOut : public FrameSystem {
public:
    AudioOut(const Content& content, const GameClock& clock, Log& log, AudioDevice device = AudioDevice::Silent);
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    AudioEngine& engine() { return engine_; }

    // The clip of that name, read on first use; null (and one log line per name) when the
    // file is missing or faulty.
    ClipPtr clip(const std::string& name);

    // A one-shot at the volume of the object's AudioSource (full volume without one); any
    // number may overlap, also of the same clip.
    void playOneShot(Object& source, const SoundRef& clip);

    // Reads the clip of every AudioSource in the world, active or not, so that a sound an
    // object makes later in the screen (a dialog's fanfare, a light's chime) never waits
    // for the disk in the middle of play.
    void preloadSources(const World& world);

    // Every sound held where it is while the game is behind (AudioEngine::setPaused).
    void setPaused(bool paused) { engine_.setPaused(paused); }
    bool paused() const { return engine_.paused(); }

    // Master volume over every sound, 0..1.
    float listenerVolume() const { return engine_.listenerVolume(); }
    void setListenerVolume(float volume) { engine_.setListenerVolume(volume); }
    // Sets the volume of every AudioSource that is live now (one-shots keep theirs).
    void setVolumeOfAllActiveSources(float volume);

    // Every play since the run began, oldest first.
    const std::vector<PlayedSound>& played() const { return engine_.played(); }
    // The plays since markPlayed() was last called (or since the run began).
    std::span<const PlayedSound> playedSinceMark() const;
    void markPlayed() { mark_ = engine_.played().size(); }

    void beginFrame() override;

    // AudioSource joins while live, so that volume changes reach it.
    void join(AudioSource& source);
    void leave(AudioSource& source);

private:
    const Content& content_;
    const GameClock& clock_;
    Log& log_;
    AudioEngine engine_;
    std::unordered_map<std::string, ClipPtr> clips_; // null: tried and failed
    std::vector<AudioSource*> sources_;
    size_t mark_ = 0;
};

} // namespace np
