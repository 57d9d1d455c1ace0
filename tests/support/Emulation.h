#pragma once
// Whether the tests run under a CPU emulator: the arm64 toolchain's emulator line
// (cmake/aarch64-linux-gnu.cmake) names it in NEONPARK_EMULATED. Only for what an emulator
// cannot do at all, never for speed.
#include <cstdlib>

namespace np::test {

inline const char* emulator() { return std::getenv("NEONPARK_EMULATED"); }

} // namespace np::test
