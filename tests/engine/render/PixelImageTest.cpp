// Mipmap levels made on the CPU: sizes down to 1x1 and the averages at odd edges; the
// largest picture decoded; files that trap the decoder refused before decoding.
#include "engine/render/PixelImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/TempDir.h"

namespace np {
namespace {

PixelImage filled(int w, int h, std::uint8_t (*value)(int x, int y)) {
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) image.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + k] = value(x, y);
    return image;
}

TEST(PixelImageTest, HalvingReachesOneByOneFromAnyShape) {
    const std::pair<int, int> shapes[] = {{256, 256}, {256, 1}, {1, 7}, {5, 3}};
    for (const auto& [w, h] : shapes) {
        PixelImage level = filled(w, h, [](int, int) -> std::uint8_t { return 90; });
        int steps = 0;
        while (level.width > 1 || level.height > 1) {
            const PixelImage next = halfSize(level);
            EXPECT_EQ(next.width, std::max(1, level.width / 2));
            EXPECT_EQ(next.height, std::max(1, level.height / 2));
            EXPECT_EQ(next.rgba.size(), static_cast<std::size_t>(next.width) * next.height * 4);
            level = next;
            ASSERT_LT(++steps, 20) << w << "x" << h;
        }
        EXPECT_EQ(level.pixel(0, 0)[0], 90) << "an even colour stays the same at every level";
    }
}

TEST(PixelImageTest, EachPixelIsTheRoundedMeanOfItsSquare) {
    // Columns alternate 0 and 255: every 2x2 square holds two of each.
    const PixelImage half = halfSize(filled(4, 2, [](int x, int) -> std::uint8_t { return x % 2 ? 255 : 0; }));
    EXPECT_EQ(half.pixel(0, 0)[0], 128);
    EXPECT_EQ(half.pixel(1, 0)[3], 128);
    // A single row: the square's missing row repeats the one there is.
    const PixelImage row = halfSize(filled(2, 1, [](int x, int) -> std::uint8_t { return x ? 100 : 0; }));
    EXPECT_EQ(row.pixel(0, 0)[1], 50);
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PixelImageTest, PicturesPast4096OnASideAreRefusedBeforeDecoding) {
    test::TempDir dir;
    const auto wide = dir.path() / "wide.png", tall = dir.path() / "tall.png";
    ASSERT_TRUE(writePng(wide.string(), filled(4097, 1, [](int, int) -> std::uint8_t { return 7; })));
    ASSERT_TRUE(writePng(tall.string(), filled(1, kLargestPicture, [](int, int) -> std::uint8_t { return 7; })));
    std::string error;
    EXPECT_TRUE(loadImage(wide.string(), error).empty());
    EXPECT_EQ(error, wide.string() + ": 4097x1 pixels, larger than the 4096x4096 a picture may be");
    error.clear();
    EXPECT_EQ(loadImage(tall.string(), error).height, kLargestPicture) << error;

    // A header that claims 16384 x 16384 (a gigabyte to decode) over a few bytes of pixels.
    std::vector<std::uint8_t> claim = bytesOf(tall);
    const std::uint8_t side[] = {0, 0, 0x40, 0};
    std::copy(side, side + 4, claim.begin() + 16);
    std::copy(side, side + 4, claim.begin() + 20);
    EXPECT_TRUE(decodeImage(claim.data(), claim.size(), error).empty());
    EXPECT_EQ(error, "16384x16384 pixels, larger than the 4096x4096 a picture may be");
}

// Files the decoder is known to mishandle, found by fuzzing: each refused before it reads them.
TEST(PixelImageTest, FilesThatTrapTheDecoderAreRefused) {
    // SOI, then a DHT segment whose one table counts 16 x 255 codes, then junk the decoder
    // would step over looking for the next marker.
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
    for (int i = 0; i < 16; ++i) jpeg.push_back(0xFF);
    jpeg.resize(jpeg.size() + 64, 0x11);
    // A 16x9 PNG whose second IDAT chunk claims 990 MB in a file of 86 bytes.
    const std::vector<std::uint8_t> longChunk = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x09, 0x08, 0x06, 0x00, 0x00, 0x00, 0x3B, 0x2A, 0xAC, 0x32, 0x00, 0x00, 0x00, 0x20, 0x49, 0x44, 0x41, 0x54, 0x78, 0x5E, 0x63, 0x64, 0x60, 0x88, 0xFA, 0x2F, 0xC0, 0xC0, 0xF0, 0x83, 0x5C, 0xCC, 0xC2, 0x20, 0xC3, 0x40, 0x11, 0x18, 0x35, 0x80, 0x81, 0x61, 0x18, 0x81, 0x9A, 0x00, 0x67, 0x00, 0x00, 0x00, 0x3B, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x49, 0x44, 0x41, 0x54, 0x78, 0x42, 0x60, 0x82};
    // A 16x9 PNG whose first IDAT chunk is empty, a real one after it.
    const std::vector<std::uint8_t> png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x09, 0x08, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x78, 0x5E, 0x63, 0x64, 0x60, 0x88, 0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC2, 0x20, 0xC3, 0x40, 0x11, 0x18, 0x35, 0x80, 0x81, 0x61, 0x18, 0x84, 0x01, 0x00, 0x67, 0xFC, 0x11, 0xD3, 0xA9, 0x26, 0x25, 0x81, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    const struct {
        const char* name;
        const std::vector<std::uint8_t>& bytes;
        const char* why;
        bool headerRefused; // the size read alone goes through the decoder for a JPEG, not a PNG
    } cases[] = {{"jpeg", jpeg, "Huffman table", true}, {"png", png, "image-data chunk is empty", false},
                 {"png with a long chunk", longChunk, "longer than the file", false}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(decodeImage(c.bytes.data(), c.bytes.size(), error).rgba.empty()) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
        if (!c.headerRefused) continue;
        int w = 0, h = 0;
        error.clear();
        EXPECT_FALSE(readImageSize(c.bytes.data(), c.bytes.size(), w, h, error)) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
} // namespace np
