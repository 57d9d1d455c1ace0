// A scenario file, read and every line checked as before a run: a bad line is one
// ScenarioError, never anything else.
#include <sstream>

#include "app/scenario/AllSteps.h"
#include "app/scenario/ScenarioPlayer.h"
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static np::Log log;
    log.toStderr(false);
    std::ostringstream out;
    np::GameOptions options;
    options.content = NEONPARK_CONTENT_DIR;
    np::ScenarioPlayer player("fuzz.scn", options, log, out);
    np::addAllSteps(player);
    try {
        player.load(np::fuzz::text(data, size));
    } catch (const np::ScenarioError&) {
    }
    return 0;
}
