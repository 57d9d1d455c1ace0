// A picture as the renderer decodes one from content/pictures.
#include "engine/render/PixelImage.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    np::PixelImage image = np::decodeImage(data, size, error);
    if (!image.empty() && image.width > 1) np::halfSize(image);
    return 0;
}
