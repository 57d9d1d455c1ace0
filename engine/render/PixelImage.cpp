#include "engine/render/PixelImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// The only users of stb_image and stb_image_write; static so another module may embed them too.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace np {

namespace {

// Debian's stb_image (2.27) builds a JPEG's Huffman tables without checking that a table
// holds at most 256 codes, and writes past its arrays when one claims more. Every table
// the decoder could read (every FF C4 in the file, wherever it stands) is looked at before
// it reads even the header, which may come after such a table.
bool huffmanTablesFit(const std::uint8_t* b, std::size_t size) {
    if (size < 1 || b[0] != 0xFF) return true; // the decoder takes nothing else for a JPEG
    for (std::size_t i = 0; i + 3 < size; ++i) {
        if (b[i] != 0xFF || b[i + 1] != 0xC4) continue;
        long left = long(std::size_t(b[i + 2]) << 8 | b[i + 3]) - 2;
        for (std::size_t t = i + 4; left > 0 && t < size;) {
            std::size_t codes = 0;
            for (std::size_t k = t + 1; k <= t + 16 && k < size; ++k) codes += b[k];
            if (codes > 256) return false;
            left -= long(17 + codes);
            t += 17 + codes;
        }
    }
    return true;
}

// The same decoder, reading a PNG's image-data chunks, grows its buffer to the length a
// chunk claims before it reads the chunk (a 50-byte file can make it ask for 2 GB), and
// copies an empty first chunk into a buffer it has not made yet (a copy of nothing to
// nowhere, which the language leaves undefined). A PNG whose image-data chunk runs past the
// end of the file, or whose first one is empty, is refused.
const char* pngChunksTrap(const std::uint8_t* b, std::size_t size) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(b, kSignature, 8) != 0) return nullptr;
    bool first = true;
    for (std::size_t at = 8; at + 8 <= size;) {
        const std::size_t length = std::size_t(b[at]) << 24 | std::size_t(b[at + 1]) << 16 | std::size_t(b[at + 2]) << 8 | b[at + 3];
        if (length > size - at - 8) return std::memcmp(b + at + 4, "IDAT", 4) == 0 ? "a PNG image-data chunk longer than the file" : nullptr;
        if (std::memcmp(b + at + 4, "IDAT", 4) == 0) {
            if (first && length == 0) return "a PNG whose first image-data chunk is empty";
            first = false;
        }
        if (std::memcmp(b + at + 4, "IEND", 4) == 0) return nullptr;
        at += length + 12;
    }
    return nullptr;
}

// Why the decoder must not see these bytes, or null.
const char* decoderTrap(const std::uint8_t* b, std::size_t size) {
    if (!huffmanTablesFit(b, size)) return "a JPEG Huffman table of more than 256 codes";
    return pngChunksTrap(b, size);
}

// Read from the header alone, before a byte of the picture is decoded.
bool tooLarge(int width, int height, std::string& error) {
    if (width <= kLargestPicture && height <= kLargestPicture) return false;
    error = std::to_string(width) + "x" + std::to_string(height) + " pixels, larger than the " +
            std::to_string(kLargestPicture) + "x" + std::to_string(kLargestPicture) + " a picture may be";
    return true;
}

} // namespace

PixelImage decodeImage(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    PixelImage image;
    int channels = 0;
    if (size > std::size_t(INT32_MAX)) return error = "larger than 2 GB", PixelImage{};
    if (const char* trap = decoderTrap(bytes, size)) return error = trap, PixelImage{};
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &image.width, &image.height, &channels) &&
        tooLarge(image.width, image.height, error))
        return {};
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &image.width, &image.height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason();
        return {};
    }
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

bool readImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string& error) {
    // A PNG states its size at a fixed place in its first chunk: read there, it is known even
    // where the decoder refuses to look further (it stops at a gigabyte of pixels).
    static const std::uint8_t kPngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (size >= sizeof kPngStart + 8 && std::memcmp(bytes, kPngStart, sizeof kPngStart) == 0) {
        auto at = [&](std::size_t i) {
            const std::uint32_t v = std::uint32_t(bytes[i]) << 24 | std::uint32_t(bytes[i + 1]) << 16 |
                                    std::uint32_t(bytes[i + 2]) << 8 | bytes[i + 3];
            return int(std::min<std::uint32_t>(v, INT32_MAX));
        };
        width = at(16);
        height = at(20);
        return true;
    }
    int channels = 0;
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        error = "larger than 2 GB";
        return false;
    }
    if (const char* trap = decoderTrap(bytes, size)) {
        error = trap;
        return false;
    }
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels)) return true;
    error = stbi_failure_reason();
    return false;
}

PixelImage loadImage(const std::string& path, std::string& error) {
    PixelImage image;
    int channels = 0;
    if (stbi_info(path.c_str(), &image.width, &image.height, &channels) && tooLarge(image.width, image.height, error)) {
        error = path + ": " + error;
        return {};
    }
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) {
        error = path + ": " + stbi_failure_reason();
        return {};
    }
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

bool writePng(const std::string& path, const PixelImage& image) {
    if (image.empty()) return false;
    // Screenshots are written while the game waits: one row filter for every row, instead
    // of trying all five on each, writes them several times faster for files a little larger.
    stbi_write_force_png_filter = 1;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

PixelImage makeSpotImage(int size) {
    size = std::max(4, size);
    PixelImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / (centre + 0.5f);
            const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
            const auto byte = static_cast<std::uint8_t>(std::lround(t * t * (3.0f - 2.0f * t) * 255.0f));
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = p[3] = byte;
        }
    }
    return image;
}

PixelImage halfSize(const PixelImage& image) {
    PixelImage half{std::max(1, image.width / 2), std::max(1, image.height / 2), {}};
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y) {
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
            const std::uint8_t* a = image.pixel(x0, y0);
            const std::uint8_t* b = image.pixel(x1, y0);
            const std::uint8_t* c = image.pixel(x0, y1);
            const std::uint8_t* d = image.pixel(x1, y1);
            std::uint8_t* out = &half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4];
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return half;
}

PixelImage makeGrainImage(int size, std::uint32_t seed, float low) {
    size = std::max(4, size);
    PixelImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    auto hash = [seed](std::uint32_t x, std::uint32_t y) {
        std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffu) / 65535.0f;
    };
    // Value noise on a lattice that wraps at the image edge, so the texture tiles.
    auto noise = [&](float x, float y, int cells) {
        const float fx = x * cells / size, fy = y * cells / size;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - x0, ty = fy - y0;
        auto v = [&](int cx, int cy) {
            return hash(static_cast<std::uint32_t>((cx % cells + cells) % cells),
                        static_cast<std::uint32_t>((cy % cells + cells) % cells) + 7919u * cells);
        };
        const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
        const float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * sx;
        const float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * sx;
        return a + (b - a) * sy;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float blotches = 0.55f * noise(float(x), float(y), 4) + 0.30f * noise(float(x), float(y), 16);
            const float grain = 0.15f * hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y) + 104729u);
            const float value = low + (1.0f - low) * std::clamp(blotches + grain, 0.0f, 1.0f);
            const auto byte = static_cast<std::uint8_t>(std::lround(value * 255.0f));
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = byte;
            p[3] = 255;
        }
    }
    return image;
}

} // namespace np
