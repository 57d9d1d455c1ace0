/*
 * Turns a WAV file into float samples in two steps: readWav loads the whole file into memory, and
 * parseWav walks its chunks from byte 12 on. The fmt chunk fills channels, rate and bits, which
 * the data chunk needs, so fmt must come first; other chunks are skipped. The first data chunk
 * ends the walk with a return, and whatever follows it is not looked at. Problems leave through
 * fail, which throws, so no partly filled WavData is returned.
 */
#include "engine/audio/WavReader.h"

#include "engine/audio/AudioError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace np {
namespace {

// Assembles little-endian bytes one at a time, so p needs no alignment and the host's byte order
// does not matter: 44 AC 00 00 gives 44100.
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw AudioError("audio clip " + path + ": " + what);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

} // namespace

WavData readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, std::string("cannot open file (") + std::strerror(errno) + ")");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return parseWav(bytes, path);
}

WavData parseWav(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        fail(path, "not a RIFF/WAVE file");

    bool haveFormat = false;
    int channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    // A chunk header takes 8 bytes; this test also keeps size - body from wrapping below zero.
    while (at + 8 <= size) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t chunkSize = u32(chunk + 4);
        const std::size_t body = at + 8;
        const std::size_t available = size - body;

        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) fail(path, "truncated fmt chunk");
            const std::uint8_t* f = bytes.data() + body;
            std::uint16_t tag = u16(f);
            if (tag == kFormatExtensible && chunkSize >= 40 && available >= 40)
                tag = u16(f + 24); // the sub-format GUID starts with the plain format tag
            channels = u16(f + 2);
            // A value above the int range turns negative here, and the rate check below refuses
            // it.
            rate = int(u32(f + 4));
            bits = u16(f + 14);
            if (tag != kFormatPcm)
                fail(path, "unsupported format (format tag " + std::to_string(tag) +
                               ", only integer PCM is read)");
            if (bits != 8 && bits != 16)
                fail(path, "unsupported format (" + std::to_string(bits) +
                               "-bit samples, only 8 and 16 are read)");
            if (channels != 1 && channels != 2)
                fail(path, "unsupported format (" + std::to_string(channels) +
                               " channels, only mono and stereo are read)");
            if (rate <= 0 || rate > 384000)
                fail(path, "unsupported format (sample rate " + std::to_string(rate) + ")");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) fail(path, "data chunk before fmt chunk");
            if (chunkSize > available)
                fail(path, "truncated data chunk (header says " + std::to_string(chunkSize) +
                               " bytes, file holds " + std::to_string(available) + ")");
            const std::size_t bytesPerFrame = std::size_t(channels) * std::size_t(bits / 8);
            // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and
            // the last 2 bytes are dropped. The checks on fmt keep the divisor from being zero.
            const std::size_t frames = chunkSize / bytesPerFrame;
            WavData out;
            out.channels = channels;
            out.sampleRate = rate;
            out.samples.resize(frames * std::size_t(channels));
            const std::uint8_t* p = bytes.data() + body;
            if (bits == 8) {
                // Unsigned samples centre on 128: 0 becomes -1, 128 becomes 0 and 255 becomes
                // 0.9921875.
                for (std::size_t i = 0; i < out.samples.size(); ++i)
                    out.samples[i] = (float(p[i]) - 128.0f) / 128.0f;
            } else {
                // The cast to int16_t brings back the sign: bytes 00 80 read as 32768, become
                // -32768 and give -1.
                for (std::size_t i = 0; i < out.samples.size(); ++i)
                    out.samples[i] = float(std::int16_t(u16(p + 2 * i))) / 32768.0f;
            }
            return out;
        }
        // Chunks are padded to an even length.
        at = body + std::size_t(chunkSize) + (chunkSize & 1u);
    }
    fail(path, haveFormat ? "no data chunk" : "no fmt chunk");
}

} // namespace np
