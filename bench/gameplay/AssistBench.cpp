// What the parking assist costs, played through the real Game and content: the eight
// sensors of one physics step, with cones in reach of the front bumper and open lot behind,
// and out on the open lot;
// keeping the car's pose for the replay, one step; driving the ghost, one frame; and the
// heap allocations of each (none).
#include <benchmark/benchmark.h>

#include "bench/physics/StepMeter.h"
#include "engine/physics/PhysicsScene.h"
#include "game/assist/AttemptRecorder.h"
#include "game/assist/GhostCar.h"
#include "game/gameplay/AppgController.h"
#include "game/gameplay/GameManager.h"
#include "game/assist/ParkingSensors.h"
#include "tests/support/WholeGame.h"

namespace np {
namespace {

using test::WholeGame;

// Behind the first right-hand cone of level 0, 60 cm from it: the front sweeps hit, the
// rear ones run their whole length.
void placeBehindTheCone(WholeGame& level) {
    level.frames(30);
    Object& car = level.car()->object();
    car.setPosition({2, 0, -2.65f});
    car.setRotation(quatFromYawDegrees(0));
    level.physics().teleport(car);
    level.frames(2);
}

// state.range(0): 1 behind the cone, 0 out on the open lot, where nothing is near and
// the sensors only look once around each bumper.
void BM_SensorsStep(benchmark::State& state) {
    WholeGame level(test::onLevel(0));
    placeBehindTheCone(level);
    if (state.range(0) == 0) {
        Object& car = level.car()->object();
        car.setPosition({0, 0, -40});
        level.physics().teleport(car);
        level.frames(2);
    }
    ParkingSensors& sensors = *level.car()->object().get<ParkingSensors>();
    bench::StepMeter meter;
    meter.run(state, [&] {
        sensors.read();
        benchmark::DoNotOptimize(sensors.nearestFront());
    });
    meter.report(state);
    state.counters["front_cm"] = double(sensors.nearestFront()) * 100;
}
BENCHMARK(BM_SensorsStep)->Arg(1)->Arg(0)->MinTime(1.0);

void BM_RecordStep(benchmark::State& state) {
    WholeGame level(test::onLevel(0));
    placeBehindTheCone(level);
    AttemptRecorder& recorder = *level.car()->object().get<AttemptRecorder>();
    bench::StepMeter meter;
    meter.run(state, [&] {
        // A full record starts over in the buffer it already has.
        if (recorder.attempt().size() == AttemptRecord::kCapacity) recorder.onStart();
        recorder.onFixedUpdate(AttemptRecord::kStep);
    });
    meter.report(state);
}
BENCHMARK(BM_RecordStep)->MinTime(1.0);

// Level 9 finished once keeps its ghost; the next play drives it, a frame at a time
// through the whole attempt and round again.
void BM_GhostFrame(benchmark::State& state) {
    WholeGame level(test::solution(9));
    level.frames(level.driveFrames());
    level.game().engine().world().forEachObject([](Object& o) {
        if (auto* m = o.get<GameManager>()) m->OnComplete();
    });
    level.frames(2);
    level.setup().drive.clear();
    level.restart();
    level.frames(2);
    GhostCar* ghost = level.object("Ghost").get<GhostCar>();
    const float length = ghost && ghost->best() ? ghost->best()->attempt.duration() : 0.0f;
    bench::StepMeter meter;
    float t = 0;
    meter.run(state, [&] {
        t = t > length ? 0 : t + 1.0f / 60;
        AppgController::Time = t;
        ghost->onUpdate(1.0f / 60);
    });
    meter.report(state);
    state.counters["ghost"] = ghost && ghost->car() ? 1 : 0;
}
BENCHMARK(BM_GhostFrame)->MinTime(1.0);

} // namespace
} // namespace np
