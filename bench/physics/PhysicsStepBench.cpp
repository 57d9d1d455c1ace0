// One fixed physics step of a level: a car driving laps among 50 static boxes and through
// 20 trigger volumes. Reports the median and 99th percentile of a single step and how many
// heap allocations (ours and Bullet's) a step makes once the level is running.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/physics/StepMeter.h"
#include "engine/log/Log.h"
#include "engine/vehicle/Vehicle.h"


namespace {

struct Level {
    Level() {
        log.toStderr(false);
        world.create(np::groundDef(200.0f));
        car = std::make_unique<np::Vehicle>(world, np::vehiclePreset(0),
                                            np::BodyPose{{0, 0.7f, 0}, {1, 0, 0, 0}}, 1);
        car->setInput({car->throttleForSpeed(15.0f), 0.6f});

        // One warm-up lap tells where the car goes: triggers go on its path, boxes beside it.
        std::vector<glm::vec3> path;
        for (int i = 0; i < 600; ++i) {
            stepOnce();
            if (i % 10 == 0) path.push_back(car->chassisPose().position);
        }
        for (int i = 0; i < 20; ++i) {
            np::BodyDef bay;
            bay.shape = np::ShapeDef::box({1.5f, 1.0f, 1.5f});
            bay.trigger = true;
            bay.position = path[(static_cast<std::size_t>(i) * path.size()) / 20] * glm::vec3(1, 0, 1) + glm::vec3(0, 1, 0);
            bay.user = 100 + static_cast<std::uint64_t>(i);
            world.create(bay);
        }
        int boxes = 0;
        for (int gx = -12; gx <= 12 && boxes < 50; ++gx) {
            for (int gz = -12; gz <= 12 && boxes < 50; ++gz) {
                const glm::vec3 at(static_cast<float>(gx) * 3.0f, 0.75f, static_cast<float>(gz) * 3.0f);
                const bool nearPath = std::any_of(path.begin(), path.end(), [&](const glm::vec3& p) {
                    return glm::length(glm::vec2(p.x - at.x, p.z - at.z)) < 3.5f;
                });
                const bool nearLap = std::any_of(path.begin(), path.end(), [&](const glm::vec3& p) {
                    return glm::length(glm::vec2(p.x - at.x, p.z - at.z)) < 8.0f;
                });
                if (nearPath || !nearLap) continue;
                np::BodyDef crate;
                crate.shape = np::ShapeDef::box({0.75f, 0.75f, 0.75f});
                crate.mass = 0.0f;
                crate.position = at;
                crate.user = 1000 + static_cast<std::uint64_t>(boxes++);
                world.create(crate);
            }
        }
        staticBoxes = boxes;
        for (int i = 0; i < 300; ++i) stepOnce();   // let every vector reach its working size
    }

    void stepOnce() {
        car->fixedUpdate();
        world.step();
        triggerEvents += static_cast<long>(world.triggerEvents().size());
    }

    np::Log log;
    np::PhysicsWorld world{log};
    std::unique_ptr<np::Vehicle> car;
    int staticBoxes = 0;
    long triggerEvents = 0;
};

void BM_VehicleLevelStep(benchmark::State& state) {
    Level level;
    level.triggerEvents = 0;
    np::bench::StepMeter meter;
    meter.run(state, [&] { level.stepOnce(); });
    meter.report(state);
    state.counters["trigger_events"] = static_cast<double>(level.triggerEvents);
    state.counters["static_boxes"] = level.staticBoxes;
    state.counters["speed_kmh"] = level.car->speedKmh();
}
BENCHMARK(BM_VehicleLevelStep)->MinTime(2.0);

} // namespace
