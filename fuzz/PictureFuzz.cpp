// A picture as the download service decodes one from a server: a picture within the caps,
// or the placeholder and the reason, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kCap = 8u << 20;
    std::string problem;
    const auto picture = np::decodePicture(data, size, kCap, problem);
    if (!picture || picture->placeholder == problem.empty()) __builtin_trap();
    if (!picture->placeholder) {
        const np::PixelImage& i = picture->image;
        const std::size_t bytes = std::size_t(i.width) * std::size_t(i.height) * 4;
        if (i.width < 1 || i.height < 1 || i.width > np::kLargestPictureSide || i.height > np::kLargestPictureSide ||
            bytes > kCap || i.rgba.size() != bytes)
            __builtin_trap();
    }
    return 0;
}
