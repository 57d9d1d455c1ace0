#pragma once
// A fuzz input as the text of a file.
#include <cstddef>
#include <cstdint>
#include <string>

namespace np::fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace np::fuzz
