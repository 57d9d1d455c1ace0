#pragma once
// RGBA8 pictures in memory: decoding content pictures, writing screenshots, and the
// procedural grain texture that keeps the asphalt from looking like flat plastic.
#include <cstdint>
#include <string>
#include <vector>

namespace np {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The widest and tallest picture decoded: a 4096 x 4096 picture takes 64 MB, and a header
// may claim far more than a phone has.
inline constexpr int kLargestPicture = 4096;

// Decodes a PNG or JPG file; on failure (or past kLargestPicture on a side) returns an empty
// image and sets `error`.
PixelImage loadImage(const std::string& path, std::string& error);
// Decodes a PNG or JPG held in memory.
PixelImage decodeImage(const std::uint8_t* bytes, std::size_t size, std::string& error);
// The width and height a PNG or JPG in memory claims, read from its header alone (a PNG's
// however large: INT32_MAX stands for more); false, and why in `error`, for anything else.
bool readImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string& error);
bool writePng(const std::string& path, const PixelImage& image);

// The next smaller mipmap level: half the size (at least 1), each pixel the average of the
// 2x2 (or fewer, at an odd edge) beneath it.
PixelImage halfSize(const PixelImage& image);

// A soft round spot: white at the centre falling smoothly to black at the rim, alpha alike.
// Drawn additively on the ground it makes the pool of light under a lamp.
PixelImage makeSpotImage(int size);

// A tileable greyscale grain, values from `low` to 1 (multiplies what it covers).
PixelImage makeGrainImage(int size, std::uint32_t seed, float low = 0.78f);

} // namespace np
