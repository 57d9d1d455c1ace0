// The quality governor's cost to a frame: its smoothing (one subtraction, one multiplication
// and one addition) and the UI pass's division, called as the frame calls them, and a whole
// engine frame of a screen holding only the governor beside one holding nothing. Heap
// allocations are counted: measuring must not allocate.
#include <benchmark/benchmark.h>

#include "bench/core/CountedAllocations.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/Optimizer.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

// Frame lengths that wander a little, so the smoothing cannot be folded away.
constexpr float kFrames[] = {0.0166f, 0.0171f, 0.0158f, 0.0169f};

void BM_GovernorMeasure(benchmark::State& state) {
    Optimizer governor;
    size_t k = 0;
    const long before = allocationCount();
    for (auto _ : state) {
        governor.onUpdate(kFrames[k++ & 3]);
        governor.onUiPass();
        benchmark::DoNotOptimize(governor.fps);
    }
    state.counters["allocs"] = double(allocationCount() - before);
}
BENCHMARK(BM_GovernorMeasure);

// state.range(0): 1 with the governor on the screen, 0 without.
void BM_FrameOfAGovernedScreen(benchmark::State& state) {
    test::EngineFixture f;
    registerMenuTypes(f.types);
    f.screens({{"Menu", state.range(0) ? R"({"objects": [{"name": "Governor", "components": [{"type": "Optimizer"}]}]})"
                                       : R"({"objects": [{"name": "Nothing"}]})"}});
    f.start();
    f.frames(120); // past the check a second in: what is left is the measuring
    const long before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        f.engine->frame(Engine::kHeadlessFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(frames);
}
BENCHMARK(BM_FrameOfAGovernedScreen)->ArgName("governor")->Arg(0)->Arg(1);

} // namespace
} // namespace np
