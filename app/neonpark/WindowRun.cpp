#include <iostream>

#include "app/neonpark/Options.h"
#include "app/neonpark/Runs.h"
#include "app/runner/Game.h"

namespace np {

int runWindow(const GameOptions& options, Log& log, const Options& cli) {
    (void)options, (void)log, (void)cli;
    std::cerr << "neonpark: the window is not built yet; run with --headless\n";
    return 2;
}

} // namespace np
