// One fixed step of a level screen through the physics scene: the car's onFixedUpdate,
// pose sync of every body, the world step and event dispatch to components. The screen
// has the player's car among 50 static crates and 20 trigger cones it keeps driving
// through. Reports the median and 99th percentile of one step and the heap allocations
// (ours and Bullet's) a step makes once the level is running.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "bench/physics/StepMeter.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/runtime/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/support/TempDir.h"


namespace {

// Counts what the cones hear, as a level's markers would.
class ConeCounter : public np::Component {
public:
    long calls = 0;
    void onTriggerEnter(np::Object&) override { ++calls; }
    void onTriggerExit(np::Object&) override { ++calls; }
};

// The car circles at 15 km/h with the wheel held at 0.6: a loop of about 12 m radius
// round (0, 0, 12). Cones sit on the loop; crates in a ring outside it.
std::string levelScreen() {
    std::string objects = R"({"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "RigidBody", "size": [400, 1, 400]}]},
        {"name": "Car", "components": [{"type": "VehicleController", "preset": 0}]})";
    for (int i = 0; i < 20; ++i) {
        const float a = float(i) * 6.2831853f / 20.0f;
        objects += R"(, {"name": "Cone)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(-10.0f + 10.0f * std::cos(a)) + ", 0.5, " + std::to_string(10.0f * std::sin(a)) +
                   R"(], "components": [{"type": "RigidBody", "shape": "cylinder", "size": [3, 1, 3], "trigger": true},
                                         {"type": "ConeCounter"}]})";
    }
    for (int i = 0; i < 50; ++i) {
        const float a = float(i) * 6.2831853f / 50.0f;
        objects += R"(, {"name": "Crate)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(-10.0f + 30.0f * std::cos(a)) + ", 0.75, " + std::to_string(30.0f * std::sin(a)) +
                   R"(], "components": [{"type": "RigidBody", "size": [1.5, 1.5, 1.5]}]})";
    }
    return R"({"objects": [)" + objects + "]}";
}

struct Level {
    Level() : content(dir.path()) {
        log.toStderr(false);
        dir.write("screens/Level.json", levelScreen());
        dir.write("screens/build.json", R"({"screens": ["Level"]})");
        engine = std::make_unique<np::Engine>(np::EngineSetup{log, content});
        engine->types().add<ConeCounter>("ConeCounter");
        scene = &engine->physics();
        engine->screens().loadBuildList();
        engine->screens().loadNow(0);
        engine->screens().applyPending();
        engine->frame(np::Engine::kHeadlessFrame);
        car = engine->world().findAny("Car")->get<np::VehicleController>();
        car->setScriptedInput(car->vehicle()->throttleForSpeed(15.0f), 0.6f);
        for (int i = 0; i < 900; ++i) stepOnce();   // a few laps: every vector at its working size
    }
    void stepOnce() {
        engine->world().runFixedUpdate(np::Engine::kFixedStep);
        scene->physicsStep(np::Engine::kFixedStep);
    }
    long coneCalls() const {
        long n = 0;
        engine->world().forEachObject([&](np::Object& o) {
            if (auto* c = o.get<ConeCounter>()) n += c->calls;
        });
        return n;
    }

    np::test::TempDir dir;
    np::Content content;
    np::Log log;
    std::unique_ptr<np::Engine> engine;
    np::PhysicsScene* scene = nullptr;
    np::VehicleController* car = nullptr;
};

void BM_LevelScreenStep(benchmark::State& state) {
    Level level;
    const long callsBefore = level.coneCalls();
    np::bench::StepMeter meter;
    meter.run(state, [&] { level.stepOnce(); });
    meter.report(state);
    state.counters["cone_calls"] = static_cast<double>(level.coneCalls() - callsBefore);
    state.counters["bodies"] = static_cast<double>(level.scene->bodyCount());
    state.counters["speed_kmh"] = level.car->speedKmh();
}
BENCHMARK(BM_LevelScreenStep)->MinTime(2.0);

} // namespace
