// The game started as a player starts it: the neonpark program in a 1280x720 window, from
// exec to its first drawn frame, as its log's first-frame line tells it (counted from the
// game's own image start). Each run is a fresh install, so the first screen is the consent
// screen unless --start says otherwise.
//   start/screen:0   the consent screen, the one a player sees first
//   start/screen:1   the gameplay screen (--start GamePlay), the heaviest first frame
//   cache:0          Mesa's shader cache warm (a run before the figures fills it)
//   cache:1          no shader cache (MESA_SHADER_CACHE_DISABLE=true): a first launch
// It opens an Xvfb of its own unless DISPLAY names one. Interleave the four for figures that
// share the machine's load:
//   LP_NUM_THREADS=4 ./np_start_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplay.h"

namespace {

const char* const kScreens[] = {"Consent", "GamePlay"};

np::test::XDisplay& display() {
    static np::test::XDisplay shared("1280x720x24");
    return shared;
}

// Milliseconds to the first frame as the log of one run says, or nothing (and why).
std::optional<double> firstFrameMs(const std::string& screen, bool emptyCache, std::string& why) {
    np::test::TempDir dir;
    const auto log = dir.path() / "game.log";
    const std::string environment =
        "DISPLAY=" + display().name() + (emptyCache ? " MESA_SHADER_CACHE_DISABLE=true" : "");
    const np::test::ProgramRun run = np::test::runProgram(
        "--data " + (dir.path() / "data").string() + " --log " + log.string() + " --start " + screen +
            " --seconds 0.05",
        environment);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex line(R"(render: first frame drawn (\d+) ms after the game's image started)");
    std::smatch m;
    const std::string all = text.str();
    if (run.status == 0 && std::regex_search(all, m, line)) return std::stod(m[1].str());
    why = "the game ran with status " + std::to_string(run.status) + " and no first-frame line: " + run.err;
    return std::nullopt;
}

void start(benchmark::State& state) {
    if (display().name().empty()) return state.SkipWithError("no X display, and Xvfb would not start");
    const std::string screen = kScreens[state.range(0)];
    const bool emptyCache = state.range(1) != 0;
    std::string why;
    if (!emptyCache && !firstFrameMs(screen, false, why))  // fills the cache; not counted
        return state.SkipWithError(why.c_str());
    for (auto _ : state) {
        const std::optional<double> ms = firstFrameMs(screen, emptyCache, why);
        if (!ms) return state.SkipWithError(why.c_str());
        state.SetIterationTime(*ms / 1000.0);
    }
}

BENCHMARK(start)->ArgNames({"screen", "cache"})->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()
    ->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace
