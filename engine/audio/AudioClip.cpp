/*
 * Makes clips from sound files or from samples in memory. An .ogg file keeps its encoded bytes, to
 * be decoded by each voice through openStream; any other file is read as WAV and brought to kRate
 * once. Whether encoded bytes are held is what marks a clip as streamed, and its rate and length
 * are answered accordingly.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioError.h"
#include "engine/audio/WavReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace np {
namespace {

// Linear interpolation is enough here: our own sounds are made at 22050 or 44100 Hz and
// have little content near the top of the band.
std::vector<float> resample(const std::vector<float>& in, int channels, int fromRate) {
    if (fromRate == AudioClip::kRate) return in;
    const std::size_t inFrames = in.size() / std::size_t(channels);
    if (inFrames == 0) return {};
    // Multiplies before dividing, in 64 bits, and rounds down: 1000 frames at 22050 Hz become
    // 48000000 / 22050 = 2176 frames.
    const std::size_t outFrames =
        std::size_t((unsigned long long)inFrames * AudioClip::kRate / unsigned(fromRate));
    std::vector<float> out(outFrames * std::size_t(channels));
    const double step = double(fromRate) / AudioClip::kRate;
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double pos = double(f) * step;
        const std::size_t i = std::size_t(pos);
        const float frac = float(pos - double(i));
        // The last input frame has no successor and is blended with itself, which keeps the read
        // inside the buffer. In the same example, output frame 2175 falls at 999.14, so i and j
        // are both 999.
        const std::size_t j = i + 1 < inFrames ? i + 1 : i;
        for (int c = 0; c < channels; ++c) {
            const float a = in[i * std::size_t(channels) + std::size_t(c)];
            const float b = in[j * std::size_t(channels) + std::size_t(c)];
            out[f * std::size_t(channels) + std::size_t(c)] = a + (b - a) * frac;
        }
    }
    return out;
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {}

AudioClip AudioClip::load(const std::string& path) {
    const std::filesystem::path file(path);
    if (file.extension() == ".ogg") {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw AudioError("audio clip " + path + ": cannot open file (" + std::strerror(errno) + ")");
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Probing needs the bytes, so it comes before they are moved into the clip, and a file it
        // rejects with an exception never becomes one.
        const VorbisInfo info = probeVorbis(bytes, path);
        AudioClip clip(file.stem().string(), info.channels, {});
        clip.encoded_ = std::move(bytes);
        clip.stream_ = info;
        return clip;
    }
    WavData wav = readWav(path);
    if (wav.samples.empty()) throw AudioError("audio clip " + path + ": no samples in data chunk");
    return AudioClip(std::filesystem::path(path).stem().string(), wav.channels,
                     resample(wav.samples, wav.channels, wav.sampleRate));
}

AudioClip AudioClip::fromSamples(std::string name, int channels, std::vector<float> samples) {
    // Any other channel count is treated as mono, which also keeps the divisions by it valid.
    if (channels != 1 && channels != 2) channels = 1;
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % std::size_t(channels));
    return AudioClip(std::move(name), channels, std::move(samples));
}

// Each call opens a separate decoder, so voices sharing a clip keep their own place in it.
std::unique_ptr<VorbisStream> AudioClip::openStream() const {
    return streamed() ? VorbisStream::open(encoded_, stream_) : nullptr;
}

ClipPtr loadClip(const std::string& path) { return std::make_shared<const AudioClip>(AudioClip::load(path)); }

} // namespace np
