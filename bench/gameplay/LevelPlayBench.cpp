// A level of the gameplay screen played headless through the real Game and content: what a
// minute of play costs the CPU (frame logic and physics), what one physics step costs while
// the car moves, and how many heap allocations a running frame makes (ours through operator
// new, Bullet's through its own hook). A running level must not allocate. The minute is
// played on level 9 (gates, a crowd by the bay) and on level 27, whose pop pad kicks up and
// whose drop bridge falls as the car passes.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/physics/StepMeter.h"
#include "game/gameplay/Parking.h"
#include "tests/support/WholeGame.h"

namespace np {
namespace {

using test::DriveLeg;
using test::RigSetup;
using test::WholeGame;

constexpr int kMinuteFrames = 60 * Engine::kHeadlessFramesPerSecond;
// The start pass and the first contacts settle the screen's lists; after that a frame
// should allocate nothing.
constexpr int kWarmFrames = 60;

// A steady drive that never ends, at parking pace (about 5 km/h): straight back from the
// start line onto the open lot, then reversing in a circle there, clear of every course.
RigSetup steadyCircle() {
    RigSetup s = test::onLevel(9);
    s.drive = {{false, 0, 0, 0.5}, {true, -0.6f, 0, 5}, {true, -0.6f, 0.9f, 1e6}};
    return s;
}

// state.range(0): 0 plays level 9's solution and then stands in the bay for the rest of
// the minute; 1 keeps circling on level 9 for the whole minute; 2 plays level 27's solution
// (a pad kicked, a bridge dropped) and stands in its bay.
RigSetup driveOf(int which) {
    switch (which) {
    case 0: return test::solution(9);
    case 1: return steadyCircle();
    default: return test::solution(27);
    }
}

void BM_PlayLevelMinute(benchmark::State& state) {
    long allocs = 0;
    long countedFrames = 0;
    long faults = 0;
    bool failed = false;
    bool parked = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<WholeGame>(driveOf(int(state.range(0))));
        state.ResumeTiming();
        level->frames(kWarmFrames);
        const long before = bench::allocations.load();
        level->frames(kMinuteFrames - kWarmFrames);
        allocs += bench::allocations.load() - before;
        countedFrames += kMinuteFrames - kWarmFrames;
        failed = failed || Parking::gameoverr;
        parked = level->active("ParkingImage");
        state.PauseTiming();
        faults += long(level->takeFaults().size());
        level.reset();
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(countedFrames);
    state.counters["failed"] = failed;
    state.counters["parked"] = parked;
    state.counters["faults"] = double(faults);
}
BENCHMARK(BM_PlayLevelMinute)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One fixed step of the gameplay screen while the car circles: the components' fixed
// update, pose sync, the Bullet step and event dispatch.
void BM_GamePlayStep(benchmark::State& state) {
    WholeGame level(steadyCircle());
    level.frames(Engine::headlessFrames(8)); // circling, every list at its working size
    Engine& engine = level.game().engine();
    PhysicsScene& physics = level.physics();
    bench::StepMeter meter;
    meter.run(state, [&] {
        engine.world().runFixedUpdate(Engine::kFixedStep);
        physics.physicsStep(Engine::kFixedStep);
    });
    meter.report(state);
    state.counters["bodies"] = double(physics.bodyCount());
    state.counters["speed_kmh"] = level.car() ? level.car()->speedKmh() : 0.0;
    state.counters["failed"] = Parking::gameoverr;
}
BENCHMARK(BM_GamePlayStep)->MinTime(2.0);

// Whole frames while driving, for the allocation count of a running level.
void BM_DrivingFrame(benchmark::State& state) {
    WholeGame level(steadyCircle());
    level.frames(Engine::headlessFrames(8));
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        level.frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(frames);
    state.counters["failed"] = Parking::gameoverr;
}
BENCHMARK(BM_DrivingFrame)->Iterations(kMinuteFrames)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace np
