// Mipmap levels made on the CPU: sizes down to 1x1 and the averages at odd edges; the
// largest picture decoded.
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

} // namespace
} // namespace np
