// Mipmap levels made on the CPU: sizes down to 1x1 and the averages at odd edges.
#include "engine/render/PixelImage.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace np
