#include <cmath>

#include "app/neonpark/Options.h"
#include "app/neonpark/Runs.h"
#include "app/runner/Game.h"

namespace np {

int runHeadless(const GameOptions& options, Log& log, const Options& cli) {
    Game game(options, log);
    long frames = std::lround(cli.seconds * 60.0);
    for (long i = 0; i < frames && !game.quitRequested(); ++i) {
        game.beginInput();
        game.frame(1.0f / 60.0f);
    }
    return 0;
}

} // namespace np
