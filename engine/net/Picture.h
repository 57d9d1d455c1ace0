#pragma once
// A picture fetched from outside the game, decoded for the screen. What arrives is not
// trusted: the size its header claims is checked before a pixel is decoded, and whatever is
// not a usable PNG or JPEG becomes the placeholder, a plain dark card, so that a list of
// downloaded pictures keeps one entry per download whatever came back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

namespace np {

struct Picture {
    PixelImage image;
    bool placeholder = false; // the dark card standing in for a failed download or decode
};

// Wider or taller than this is refused from the header: a phone has no use for more.
inline constexpr int kLargestPictureSide = 4096;

// The one placeholder of the process, shared by every failure. Safe from any thread.
const std::shared_ptr<const Picture>& placeholderPicture();

// Decodes a PNG or JPEG of at most kLargestPictureSide pixels on a side whose pixels take at
// most maxBytes (4 bytes a pixel). Anything else gives the placeholder, and `problem` says
// why in a few words. Safe from any thread.
std::shared_ptr<const Picture> decodePicture(const std::uint8_t* bytes, std::size_t size, std::size_t maxBytes,
                                             std::string& problem);

} // namespace np
