#pragma once
// A sound ready to mix. A WAV file is held whole: float samples in -1..1 at the mixing rate
// (AudioClip::kRate), mono or stereo interleaved, resampled once at load so that the audio
// thread only reads. An Ogg Vorbis file (music) is streamed: the clip holds the file's
// bytes, and each voice playing it decodes its own way through them at the file's rate
// (VorbisStream.h).
// Clips are shared (ClipPtr) between the game and the voices playing them, so a clip
// lives on while it plays even if the game lets go of it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/VorbisStream.h"

namespace np {

class AudioClip {
public:
    static constexpr int kRate = 48000; // frames per second, the mixer's rate

    // Loads a WAV file, or an Ogg Vorbis one (".ogg") to stream; the clip's name is the
    // file stem ("sounds/click.wav" -> "click"). Throws np::AudioError (one line naming
    // the file and the fault).
    static AudioClip load(const std::string& path);

    // A clip from samples already at kRate (tests and generated sounds).
    static AudioClip fromSamples(std::string name, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    bool streamed() const { return !encoded_.empty(); }
    // Frames a second of the clip as mixed: kRate when held whole, the file's own when streamed.
    int rate() const { return streamed() ? stream_.rate : kRate; }
    std::size_t frames() const { return streamed() ? stream_.frames : samples_.size() / std::size_t(channels_); }
    double seconds() const { return double(frames()) / rate(); }
    // The samples of a clip held whole; empty when streamed.
    const std::vector<float>& samples() const { return samples_; }
    // The bytes this clip keeps in memory.
    std::size_t bytesHeld() const { return samples_.size() * sizeof(float) + encoded_.size(); }

    // A decoder at the start of a streamed clip (main thread: it allocates); null when the
    // clip is held whole, or when no memory is left for one.
    std::unique_ptr<VorbisStream> openStream() const;

private:
    AudioClip(std::string name, int channels, std::vector<float> samples);

    std::string name_;
    int channels_ = 1;
    std::vector<float> samples_;
    std::vector<std::uint8_t> encoded_; // a streamed clip's file
    VorbisInfo stream_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// AudioClip::load, shared. Throws np::AudioError.
ClipPtr loadClip(const std::string& path);

} // namespace np
