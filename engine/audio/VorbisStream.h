#pragma once
// Ogg Vorbis sound, decoded as it plays: a clip keeps the file's bytes (a tenth of the
// decoded sound, or less) and each voice playing it has a decoder of its own, so music
// of any length costs a few hundred kilobytes, however long it is.
//
// Threads: probeVorbis() and VorbisStream::open() run on the main thread (they allocate);
// mixInto() runs on the audio thread and never allocates: each decoder takes all its
// memory from one block made when it opens.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace np {

struct VorbisInfo {
    int channels = 0;          // 1 or 2
    int rate = 0;              // frames per second
    std::size_t frames = 0;    // the whole stream's length
    std::size_t decoderBytes = 0; // the memory one decoder of this stream needs
};

// Checks that the bytes hold an Ogg Vorbis stream the mixer can play (mono or stereo, at
// least one frame). Throws np::AudioError naming `path` and the fault.
VorbisInfo probeVorbis(const std::vector<std::uint8_t>& bytes, const std::string& path);

class VorbisStream {
public:
    // A decoder at the start of the stream. The bytes must outlive it (the clip holds
    // them, and the voice holds the clip). Null when the bytes do not open (they were
    // probed, so only when memory runs out).
    static std::unique_ptr<VorbisStream> open(const std::vector<std::uint8_t>& bytes, const VorbisInfo& info);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Adds `frames` stereo frames to `out` (2 * frames floats) at `gain`, moving `step`
    // frames of the stream on per frame written (its rate over the mix rate, times the
    // pitch) and reading between the stream's frames in a straight line. At the end a
    // looping stream starts over at once; any other stops there: false (also when it ends
    // with the last frame written), the rest of `out` left as it was.
    bool mixInto(float* out, std::size_t frames, float gain, double step, bool loop);

private:
    static constexpr std::size_t kChunkFrames = 1024;

    VorbisStream() = default;
    // The next frame of the stream into `next_`; false at the end of a stream that does not loop.
    bool advance(bool loop);
    // The next chunk of decoded frames; false when the stream has no more.
    bool refill(bool loop);

    stb_vorbis* decoder_ = nullptr;
    std::vector<char> memory_; // every byte the decoder uses
    int channels_ = 1;
    std::array<float, kChunkFrames * 2> chunk_{};
    std::size_t chunkFrames_ = 0, chunkAt_ = 0;
    // The two frames the output lies between, and how far along it is; past the last frame
    // of a stream that does not loop there is no next one.
    std::array<float, 2> last_{}, next_{};
    double phase_ = 0;
    bool atEnd_ = false;
    bool primed_ = false;
};

} // namespace np
