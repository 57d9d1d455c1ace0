/*
 * Turns downloaded bytes into a picture, or into a shared placeholder with a reason. decodePicture
 * checks the header, the sides and the pixel memory before it pays for decoding. Each failure sets
 * problem and returns at once; success leaves problem as it was.
 */
#include "engine/net/Picture.h"

namespace np {

namespace {

constexpr int kPlaceholderSide = 16;
constexpr std::uint8_t kPlaceholderGrey = 0x22;

std::shared_ptr<const Picture> makePlaceholder() {
    auto p = std::make_shared<Picture>();
    p->placeholder = true;
    p->image.width = p->image.height = kPlaceholderSide;
    p->image.rgba.resize(std::size_t(kPlaceholderSide) * kPlaceholderSide * 4, kPlaceholderGrey);
    // Alpha is the fourth byte of each pixel, at 3, 7 and so on up to 1023, and becomes opaque
    // again after the grey fill.
    for (std::size_t i = 3; i < p->image.rgba.size(); i += 4) p->image.rgba[i] = 0xff;
    return p;
}

} // namespace

const std::shared_ptr<const Picture>& placeholderPicture() {
    // A local static is initialised once even when several threads arrive together.
    static const std::shared_ptr<const Picture> placeholder = makePlaceholder();
    return placeholder;
}

std::shared_ptr<const Picture> decodePicture(const std::uint8_t* bytes, std::size_t size, std::size_t maxBytes,
                                             std::string& problem) {
    int width = 0, height = 0;
    std::string error;
    if (!readImageSize(bytes, size, width, height, error)) {
        problem = "not a PNG or JPEG picture (" + error + ")";
        return placeholderPicture();
    }
    const std::string claimed = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0 || width > kLargestPictureSide || height > kLargestPictureSide) {
        problem = "a picture of " + claimed + " pixels, past " + std::to_string(kLargestPictureSide) + " on a side";
        return placeholderPicture();
    }
    // The side check above keeps this product at 67108864 or less. With a maxBytes of 8388608,
    // 1080x1920 needs 8294400 and passes, while 2048x2048 needs 16777216 and is refused.
    if (std::size_t(width) * std::size_t(height) * 4 > maxBytes) {
        problem = "a picture of " + claimed + " pixels, more than the " + std::to_string(maxBytes) +
                  " bytes a picture may take";
        return placeholderPicture();
    }
    PixelImage image = decodeImage(bytes, size, error);
    if (image.empty()) {
        problem = "a broken picture (" + error + ")";
        return placeholderPicture();
    }
    auto picture = std::make_shared<Picture>();
    picture->image = std::move(image);
    return picture;
}

} // namespace np
