#include "engine/audio/VorbisStream.h"

#include "engine/audio/AudioError.h"

#include <climits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace np {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw AudioError("audio clip " + path + ": " + what);
}

// stb_vorbis's VORBIS_outofmem: the block given to a decoder was too small.
constexpr int kOutOfMemory = 3;
// No decoder of a sound this game plays needs more; a stream that asks for more is refused.
constexpr std::size_t kLargestDecoder = 8u << 20;

} // namespace

VorbisInfo probeVorbis(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    if (bytes.size() > std::size_t(INT_MAX)) fail(path, "too large");
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
    if (!v) fail(path, "not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info i = stb_vorbis_get_info(v);
    const unsigned length = stb_vorbis_stream_length_in_samples(v);
    stb_vorbis_close(v);
    if (i.channels < 1 || i.channels > 2)
        fail(path, std::to_string(i.channels) + " channels; only mono and stereo play");
    if (i.sample_rate < 8000 || i.sample_rate > 192000)
        fail(path, "a rate of " + std::to_string(i.sample_rate) + " frames a second; 8000 to 192000 play");
    if (length == 0) fail(path, "no samples in the stream");
    VorbisInfo info;
    info.channels = i.channels;
    info.rate = int(i.sample_rate);
    info.frames = length;
    // The decoder takes its setup from the front of its block and its scratch from the back.
    info.decoderBytes = std::size_t(i.setup_memory_required) + i.setup_temp_memory_required + i.temp_memory_required;
    if (info.decoderBytes > kLargestDecoder) fail(path, "needs too large a decoder");
    return info;
}

std::unique_ptr<VorbisStream> VorbisStream::open(const std::vector<std::uint8_t>& bytes, const VorbisInfo& info) {
    std::unique_ptr<VorbisStream> s(new VorbisStream);
    s->channels_ = info.channels;
    // The sizes stb_vorbis reports are a floor; give it more until it opens.
    for (std::size_t size = info.decoderBytes + 4096; size <= 2 * kLargestDecoder; size *= 2) {
        s->memory_.assign(size, 0);
        stb_vorbis_alloc block{s->memory_.data(), int(size)};
        int error = 0;
        s->decoder_ = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, &block);
        if (s->decoder_) return s;
        if (error != kOutOfMemory) break;
    }
    return nullptr;
}

VorbisStream::~VorbisStream() {
    if (decoder_) stb_vorbis_close(decoder_); // frees nothing: its memory is memory_
}

bool VorbisStream::refill(bool loop) {
    const int floats = int(kChunkFrames) * channels_;
    int got = stb_vorbis_get_samples_float_interleaved(decoder_, channels_, chunk_.data(), floats);
    if (got == 0 && loop) {
        stb_vorbis_seek_start(decoder_);
        got = stb_vorbis_get_samples_float_interleaved(decoder_, channels_, chunk_.data(), floats);
    }
    chunkFrames_ = std::size_t(got);
    chunkAt_ = 0;
    return got > 0;
}

bool VorbisStream::advance(bool loop) {
    if (chunkAt_ == chunkFrames_ && !refill(loop)) return false;
    const float* f = &chunk_[chunkAt_ * std::size_t(channels_)];
    next_ = {f[0], channels_ == 2 ? f[1] : f[0]};
    ++chunkAt_;
    return true;
}

bool VorbisStream::mixInto(float* out, std::size_t frames, float gain, double step, bool loop) {
    if (!primed_) {
        if (!advance(loop)) return false;
        last_ = next_;
        atEnd_ = !advance(loop);
        primed_ = true;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        // Past the end, next_ is still last_: the last frame holds, as a clip in memory does.
        const float t = float(phase_);
        out[2 * f] += (last_[0] + (next_[0] - last_[0]) * t) * gain;
        out[2 * f + 1] += (last_[1] + (next_[1] - last_[1]) * t) * gain;
        phase_ += step;
        while (phase_ >= 1.0) {
            phase_ -= 1.0;
            if (atEnd_) return false; // moved on past the last frame
            last_ = next_;
            atEnd_ = !advance(loop);
        }
    }
    return true;
}

} // namespace np
