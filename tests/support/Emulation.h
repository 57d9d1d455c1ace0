#pragma once
// Whether the tests run under a CPU emulator, and how to start one of our programs there:
// the arm64 toolchain's emulator line (cmake/aarch64-linux-gnu.cmake) puts the emulator's
// command in NEONPARK_EMULATED. Skips are for what an emulator cannot do at all, never for
// speed.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace np::test {

// The emulator's command, or null when the tests run natively.
inline const char* emulator() { return std::getenv("NEONPARK_EMULATED"); }

// The words that start `program`: the emulator's first, under emulation.
inline std::vector<std::string> commandFor(const std::string& program) {
    std::vector<std::string> words;
    if (const char* command = emulator()) {
        std::istringstream in(command);
        for (std::string word; in >> word;) words.push_back(word);
    }
    words.push_back(program);
    return words;
}

} // namespace np::test
