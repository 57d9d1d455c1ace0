#pragma once
#include <span>
#include <string_view>
#include <variant>

namespace np {
// Puts every process-wide flag of the game back to its value at program start, so that a
// run started again in the same process (scenarios, tests) begins as a fresh program would.
void resetProcessFlags();

// The process-wide flags by the names the game's rules give them ("GameManager.DontPlayVideo"),
// for scripts that read and set them by name.
struct ProcessFlag {
    std::string_view name;
    std::variant<bool*, int*, float*> value;
};
std::span<const ProcessFlag> processFlags();
const ProcessFlag* findProcessFlag(std::string_view name);
} // namespace np
