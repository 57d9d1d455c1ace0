/*
 * Writes a 44-byte header and then the samples in one pass; the sizes are worked out from the
 * sample count up front, so nothing is patched afterwards.
 */
#include "tools/make-sounds/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace np::sounds {
namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}

} // namespace

bool writeWav(const std::string& path, const std::vector<double>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts everything after these first 8 bytes: 100 samples make 200 data bytes, so 236.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // integer PCM
    put16(out, 1); // mono
    put32(out, std::uint32_t(rate));
    put32(out, std::uint32_t(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : samples) {
        // Scaling by 32767 keeps +1.0 within int16_t, where 32768 would not fit.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(out, std::uint16_t(std::int16_t(v)));
    }
    return bool(out);
}

} // namespace np::sounds
