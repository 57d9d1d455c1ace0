#include "app/neonpark/ErrorBox.h"

#include <iostream>

#include <SDL.h>

namespace np {

void reportStop(const std::string& line, bool windowRun) {
    std::cerr << line << "\n";
    if (!windowRun) return;
    // Fails at once, with no display to show it on.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Neon Park", line.c_str(), nullptr);
}

} // namespace np
