#pragma once
// A sound held in memory, ready to mix: float samples in -1..1 at the mixing rate
// (AudioClip::kRate), mono or stereo interleaved. Files of any rate are resampled once,
// at load, so that the audio thread only reads.
// Clips are shared (ClipPtr) between the game and the voices playing them, so a clip
// lives on while it plays even if the game lets go of it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace np {

class AudioClip {
public:
    static constexpr int kRate = 48000; // frames per second, the mixer's rate

    // Loads a WAV file; the clip's name is the file stem ("sounds/click.wav" -> "click").
    // Throws np::AudioError (one line naming the file and the fault).
    static AudioClip load(const std::string& path);

    // A clip from samples already at kRate (tests and generated sounds).
    static AudioClip fromSamples(std::string name, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / std::size_t(channels_); }
    double seconds() const { return double(frames()) / kRate; }
    const std::vector<float>& samples() const { return samples_; }

private:
    AudioClip(std::string name, int channels, std::vector<float> samples);

    std::string name_;
    int channels_ = 1;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// AudioClip::load, shared. Throws np::AudioError.
ClipPtr loadClip(const std::string& path);

} // namespace np
