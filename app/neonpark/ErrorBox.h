#pragma once
// A player who started the game from a menu never sees stderr: an error that stops a
// window run is shown in a message box as well. Where no box can be shown (no display)
// the stderr line is all there is, and nothing waits.
#include <string>

namespace np {

// Prints the line to stderr and, in a window run, shows it in a box until dismissed.
void reportStop(const std::string& line, bool windowRun);

} // namespace np
