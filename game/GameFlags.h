#pragma once
namespace np {
// Puts every process-wide flag of the game back to its value at program start, so that a
// run started again in the same process (scenarios, tests) begins as a fresh program would.
void resetProcessFlags();
} // namespace np
