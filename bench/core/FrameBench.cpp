// The cost of the frame itself: a screen of 1,000 objects with 2 components each, and
// loading a screen file of 1,000 objects. Heap allocations are counted per frame, because a
// running screen must not allocate.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/core/CountedAllocations.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

// A spinning prop and a physics-step counter: typical small per-frame components.
class Spin : public Component {
public:
    float speed = 5;
    void onUpdate(float dt) override { object().rotateLocal({0, speed * dt, 0}); }
};
// The frame's own cost: components that do almost nothing.
class Idle : public Component {
public:
    int frames = 0;
    void onUpdate(float) override { ++frames; }
};
class Tick : public Component {
public:
    int ticks = 0;
    void onFixedUpdate(float) override { ++ticks; }
};

std::string bigScreen(int objects, const char* perFrame = "Spin") {
    std::ostringstream s;
    s << "{\"objects\": [";
    for (int i = 0; i < objects; ++i)
        s << (i ? "," : "") << "{\"name\": \"Prop" << i << "\", \"position\": [" << i % 40 << ", 0, " << i / 40
          << "], \"components\": [{\"type\": \"" << perFrame << "\"}, {\"type\": \"Tick\"}]}";
    s << "]}";
    return s.str();
}

void registerBenchTypes(TypeRegistry& t) {
    t.add<Spin>("Spin").field("speed", &Spin::speed);
    t.add<Tick>("Tick");
    t.add<Idle>("Idle");
}

// state.range(0): 0 for spinning props, 1 for idle components (the frame's own cost).
void BM_FrameOf1000Objects(benchmark::State& state) {
    test::EngineFixture f;
    registerBenchTypes(f.types);
    f.screens({{"Big", bigScreen(1000, state.range(0) ? "Idle" : "Spin")}});
    f.start();
    f.frames(120); // warm: every component started, lists settled
    long before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        f.engine->frame(Engine::kHeadlessFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(frames);
}
BENCHMARK(BM_FrameOf1000Objects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LoadScreenOf1000Objects(benchmark::State& state) {
    test::EngineFixture f;
    registerBenchTypes(f.types);
    f.screens({{"Empty", R"({"objects": []})"}, {"Big", bigScreen(1000)}});
    f.start();
    for (auto _ : state) {
        // A fresh reader each time, so the file is read, checked and built every iteration.
        Screens screens(f.engine->world(), f.content, f.types, f.engine->clock(), f.log);
        screens.loadBuildList();
        screens.loadNow("Big");
        screens.applyPending();
        benchmark::DoNotOptimize(f.engine->world().objectCount());
    }
}
BENCHMARK(BM_LoadScreenOf1000Objects)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace np
