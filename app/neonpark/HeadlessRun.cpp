/*
 * Steps the game through a set number of equal frames with no pacing; a quit or an end signal
 * stops it sooner, with the same exit code 0.
 */
#include "app/neonpark/EndSignals.h"
#include "app/neonpark/Options.h"
#include "app/neonpark/Runs.h"
#include "app/runner/Game.h"

namespace np {

int runHeadless(const GameOptions& options, Log& log, const Options& cli) {
    Game game(options, log);
    long frames = Engine::headlessFrames(cli.seconds.value_or(10));
    for (long i = 0; i < frames && !game.quitRequested(); ++i) {
        game.beginInput();
        game.frame(Engine::kHeadlessFrame);
        if (EndSignals::endRequested(log)) break;
    }
    return 0;
}

} // namespace np
