/*
 * Plays clips through an SDL device, or keeps time without one, and gives game code sources to
 * control by id. The voices live in the mixer, which SDL's callback runs from the audio thread, so
 * methods here touch a voice only between lock and unlock and let replaced clips and decoders be
 * freed afterwards. A source id pairs a voice slot with a generation number, and a call with an
 * outdated id has no effect. One-shots use a voice without an id. Starts are recorded with the
 * time last given to setClock.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace np {

AudioEngine::AudioEngine(Log& log, AudioDevice device) : log_(log) {
    played_.reserve(kReservedPlays);
    if (device == AudioDevice::Silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.write(std::string("audio: no audio driver (") + SDL_GetError() + "), playing silently");
        return;
    }
    // Set as soon as the subsystem is up, so the destructor shuts it down even if no device opens
    // below.
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512; // about 11 ms: short enough for a click to feel immediate
    want.callback = &AudioEngine::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our float stereo to the hardware's format itself.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log_.write(std::string("audio: cannot open an audio device (") + SDL_GetError() +
                   "), playing silently");
        // Kept until the engine goes: quitting now waits for the driver's device watcher
        // (a tenth of a second with ALSA), and the game's first picture would wait with it.
        return;
    }
    // SDL opens a device paused; the callback starts running only from here, with the setup done.
    SDL_PauseAudioDevice(device_, 0);
}

// The device must close before the members go, because the callback uses the mixer.
AudioEngine::~AudioEngine() {
    if (device_ != 0) SDL_CloseAudioDevice(device_); // waits for the callback to finish
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioEngine::callback(void* self, std::uint8_t* stream, int bytes) {
    // SDL holds the device lock while it calls us.
    auto* engine = static_cast<AudioEngine*>(self);
    // A stereo frame is two floats, so 4096 bytes are 512 frames.
    engine->mixer_.mix(reinterpret_cast<float*>(stream), std::size_t(bytes) / (2 * sizeof(float)));
}

// Without a device there is no callback to keep out, so both calls do nothing.
void AudioEngine::lock() const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}
void AudioEngine::unlock() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

// A slot is reused, a generation is not until the counter wraps: once slot 3 passes from
// generation 7 to 8, an old id {3, 7} no longer matches.
bool AudioEngine::live(SourceId id) const {
    return id && id.index < sources_.size() && sources_[id.index].generation == id.generation;
}

void AudioEngine::record(const ClipPtr& clip, float volume, bool loop, bool oneShot) {
    played_.push_back({clip->name(), clock_, volume, listener_, loop, oneShot});
}

// Finished voices are cleared first so that their slots can be taken at once. With no slot free
// the voice is dropped and the result is not below kMaxVoices: createSource reports that, while a
// one-shot is simply not heard.
std::size_t AudioEngine::claimVoice(Voice voice) {
    std::array<Mixer::Leftover, Mixer::kMaxVoices> released;
    lock();
    mixer_.reap(released);
    const std::size_t slot = mixer_.freeSlot();
    if (slot < Mixer::kMaxVoices) mixer_.voice(slot) = std::move(voice);
    unlock();
    return slot; // `released` frees finished clips here, outside the lock
}

void AudioEngine::playOneShot(const ClipPtr& clip, float volume) {
    if (!clip) return;
    Voice v;
    v.clip = clip;
    v.stream = clip->openStream();
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.playing = true;
    // Recorded before a voice is claimed, so the play is listed even when no slot is free.
    record(clip, v.volume, false, true);
    claimVoice(std::move(v));
}

SourceId AudioEngine::createSource() {
    Voice v;
    v.reserved = true;
    const std::size_t slot = claimVoice(std::move(v));
    if (slot == Mixer::kMaxVoices) {
        log_.write("audio: no free voice for a new source (" + std::to_string(Mixer::kMaxVoices) +
                   " in use)");
        return {};
    }
    const std::uint32_t generation = nextGeneration_++;
    // 0 marks a slot without a source, so the counter skips it when it wraps.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    sources_[slot] = {generation, 1.0f};
    return {std::uint32_t(slot), generation};
}

void AudioEngine::play(SourceId id, const ClipPtr& clip, bool loop) {
    if (!live(id) || !clip) return;
    record(clip, sources_[id.index].volume, loop, false);
    ClipPtr previous = clip;
    // Opened before the lock because it allocates, and the audio thread should not wait for that.
    std::unique_ptr<VorbisStream> stream = clip->openStream(); // a fresh decoder: from the start
    lock();
    Voice& v = mixer_.voice(id.index);
    std::swap(v.clip, previous);
    std::swap(v.stream, stream);
    // Volume and pitch are left alone, so they carry over from one play to the next.
    v.position = 0.0;
    v.loop = loop;
    v.playing = true;
    unlock();
    // The clip and decoder played before go here, outside the lock.
}

void AudioEngine::stop(SourceId id) {
    if (!live(id)) return;
    lock();
    // The clip and position stay in the voice; play sets the position back to 0.
    mixer_.voice(id.index).playing = false;
    unlock();
}

bool AudioEngine::isPlaying(SourceId id) const {
    if (!live(id)) return false;
    lock();
    const bool playing = mixer_.voice(id.index).playing;
    unlock();
    return playing;
}

void AudioEngine::setVolume(SourceId id, float volume) {
    if (!live(id)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Kept here as well as in the voice, so play can record it without taking the lock.
    sources_[id.index].volume = volume;
    lock();
    mixer_.voice(id.index).volume = volume;
    unlock();
}

void AudioEngine::setPitch(SourceId id, float pitch) {
    if (!live(id)) return;
    pitch = std::clamp(pitch, 0.1f, 4.0f);
    lock();
    mixer_.voice(id.index).pitch = pitch;
    unlock();
}

void AudioEngine::destroy(SourceId id) {
    if (!live(id)) return;
    // Makes every copy of the id outdated at once.
    sources_[id.index].generation = 0;
    ClipPtr released;
    std::unique_ptr<VorbisStream> stream;
    lock();
    Voice& v = mixer_.voice(id.index);
    std::swap(released, v.clip);
    std::swap(stream, v.stream);
    // Clip and decoder were swapped out above, so this reset frees neither under the lock. It also
    // clears the reserved mark, giving the slot back.
    v = Voice{};
    unlock();
}

void AudioEngine::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioEngine::setListenerVolume(float volume) {
    listener_ = std::clamp(volume, 0.0f, 1.0f);
    lock();
    mixer_.setListenerVolume(listener_);
    unlock();
}

void AudioEngine::setVolumeOfAllActiveSources(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    lock();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        // One-shot voices have no generation and keep their own volume.
        if (sources_[i].generation == 0) continue;
        sources_[i].volume = volume;
        mixer_.voice(i).volume = volume;
    }
    unlock();
}

void AudioEngine::setClock(double seconds) {
    if (isSilent() && !paused_ && seconds > clock_) {
        // The mixer moves by whole frames and the rest is carried over: steps of 0.0101 s are
        // 484.8 frames each, so the first advances 484 and the second 485. Dropping the rest would
        // let silent playback fall behind the clock.
        const double frames = (seconds - clock_) * AudioClip::kRate + silentCarry_;
        const double whole = std::floor(frames);
        silentCarry_ = frames - whole;
        mixer_.advance(std::size_t(whole));
    }
    // Also updated while paused, so the paused time is not made up on resuming.
    clock_ = seconds;
}

void AudioEngine::mix(float* out, std::size_t frames) {
    // Moves the same voices as the callback does, so the two must not overlap.
    lock();
    mixer_.mix(out, frames);
    unlock();
}

} // namespace np
