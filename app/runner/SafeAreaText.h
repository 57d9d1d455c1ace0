#pragma once
// A phone's safe area as the player writes it for --safe-area: "110,0,0,40", the pixels
// the phone keeps for itself (a notch, rounded corners, a gesture bar) along the left, top,
// right and bottom edges of the screen as it is held.
#include <string>

#include "engine/ui/Ui.h"

namespace np {

// False unless there are four whole numbers from 0 to 16384, comma separated, nothing else.
bool parseSafeArea(const std::string& text, SafeInsets& insets);

// Whether the insets leave some of a width by height screen between them.
bool leavesRoom(const SafeInsets& insets, int width, int height);

} // namespace np
