#pragma once
// UTF-8 decoding for on-screen text. Malformed bytes decode to U+FFFD, one per bad byte,
// so a broken label still shows where it went wrong instead of vanishing.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace np {

// Decodes the code point starting at text[pos] and moves pos past it. pos < text.size().
std::uint32_t decodeUtf8(std::string_view text, std::size_t& pos);

} // namespace np
