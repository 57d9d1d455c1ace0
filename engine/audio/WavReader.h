#pragma once
// Reads a RIFF/WAVE file of integer PCM (8-bit unsigned or 16-bit signed, mono or stereo,
// any sample rate) into floats in -1..1, interleaved, at the file's own rate.
// Anything else throws np::AudioError naming the file and the problem.
#include <cstdint>
#include <string>
#include <vector>

namespace np {

struct WavData {
    int channels = 0;   // 1 or 2
    int sampleRate = 0; // frames per second
    std::vector<float> samples; // interleaved, channels * frames values
};

WavData readWav(const std::string& path);

// The same, from bytes already in memory; `path` only names the source in errors.
WavData parseWav(const std::vector<std::uint8_t>& bytes, const std::string& path);

} // namespace np
