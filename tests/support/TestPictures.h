#pragma once
// Pictures as a server would send them: a real PNG of a size, and a PNG whose header alone
// claims a size (no pixels follow).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/PixelImage.h"
#include "tests/support/TempDir.h"

namespace np::test {

// A PNG of width x height in one colour, as the bytes of its file.
inline std::string pngBytes(int width, int height, std::uint8_t r = 200, std::uint8_t g = 40, std::uint8_t b = 90) {
    PixelImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r, image.rgba[i + 1] = g, image.rgba[i + 2] = b, image.rgba[i + 3] = 255;
    }
    TempDir dir;
    const std::string path = (dir.path() / "picture.png").string();
    if (!writePng(path, image)) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace detail {
inline std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char byte : bytes) {
        c ^= byte;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}
inline std::string bigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
} // namespace detail

// The PNG signature and a well-formed header chunk (8-bit RGBA) claiming that size, then
// the end: nothing to decode.
inline std::string pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    const std::string ihdr = "IHDR" + detail::bigEndian(width) + detail::bigEndian(height) + std::string("\x08\x06\0\0\0", 5);
    const std::string iend = "IEND";
    return std::string("\x89PNG\r\n\x1a\n", 8) + detail::bigEndian(13) + ihdr + detail::bigEndian(detail::crc32(ihdr)) +
           detail::bigEndian(0) + iend + detail::bigEndian(detail::crc32(iend));
}

} // namespace np::test
