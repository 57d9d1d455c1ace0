#pragma once
// Writes a small picture file for tests that cannot see the renderer's image type (it
// shares its name with the UI's Image component).
#include <cstdint>
#include <string>

namespace np::test {

// A width × height PNG of one RGBA colour.
bool writeSolidPng(const std::string& path, int width, int height, std::uint32_t rgba);

} // namespace np::test
