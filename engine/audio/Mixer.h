#pragma once
// Sums the playing voices into a float stereo buffer at AudioClip::kRate.
// Not thread-safe by itself: AudioEngine guards every call with the audio device lock.
// mix() and advance() never allocate or free, so they can run on the audio thread;
// a finished voice keeps its clip (and a streamed clip's decoder) until reap() on the main
// thread lets go of them. A voice of a streamed clip carries the decoder it reads from,
// made on the main thread; on the silent device advance() only counts its place.
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstddef>
#include <memory>

namespace np {

struct Voice {
    ClipPtr clip;
    std::unique_ptr<VorbisStream> stream; // a streamed clip's decoder, at this voice's place
    double position = 0.0; // in clip frames; fractional when pitched (a stream's: the silent device's count)
    float volume = 1.0f;   // 0..1
    float pitch = 1.0f;    // playback speed, 1 = as recorded
    bool loop = false;
    bool playing = false;
    bool reserved = false; // owned by a source, never taken for a one-shot
};

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 48;

    Voice& voice(std::size_t slot) { return voices_[slot]; }
    const Voice& voice(std::size_t slot) const { return voices_[slot]; }

    // A free slot for a one-shot, or kMaxVoices when every slot is busy.
    std::size_t freeSlot() const;

    void setListenerVolume(float v) { listener_ = v; }

    // Writes `frames` stereo frames (2 * frames floats), overwriting `out`.
    void mix(float* out, std::size_t frames);
    // Moves every voice on by `frames` without producing sound (the silent device).
    void advance(std::size_t frames);

    // What a finished voice leaves, to be freed outside the device lock.
    struct Leftover {
        ClipPtr clip;
        std::unique_ptr<VorbisStream> stream;
    };
    // Moves the clips (and decoders) of finished one-shots into `released` (kMaxVoices
    // entries) so the caller can free them outside the device lock.
    void reap(std::array<Leftover, kMaxVoices>& released);

private:
    std::array<Voice, kMaxVoices> voices_;
    float listener_ = 1.0f;
};

} // namespace np
