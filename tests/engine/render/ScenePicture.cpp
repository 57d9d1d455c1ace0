/*
 * Fills an RGBA image with one colour and returns what writePng reports for it.
 */
#include "tests/engine/render/ScenePicture.h"

#include "engine/render/PixelImage.h"

namespace np::test {

bool writeSolidPng(const std::string& path, int width, int height, std::uint32_t rgba) {
    PixelImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        // Red is the top byte and alpha the lowest: 0xFFE000FF becomes 255, 224, 0, 255.
        image.rgba[i] = std::uint8_t(rgba >> 24);
        image.rgba[i + 1] = std::uint8_t(rgba >> 16);
        image.rgba[i + 2] = std::uint8_t(rgba >> 8);
        image.rgba[i + 3] = std::uint8_t(rgba);
    }
    return writePng(path, image);
}

} // namespace np::test
