// What the ads cost a frame, through the real Game and content with the scripted SDKs:
//   garageFrame/0  the garage alone (started directly: no ads bridge, nothing on screen)
//   garageFrame/1  the garage as a player has it: the bridge and its flags, the banner up
//                  over it, the coin label with its rewarded-video button
//   sdkFixedPoint  the frame's SDK step by itself: the stand-ins' timers, the inbox, the
//                  ads on screen (what every frame pays, with nothing arriving)
//   eventApplied   an SDK event from its trigger to its effect: handed to the SDK thread,
//                  delivered there, applied by the next frame (frames_to_apply counts them)
// Heap allocations are counted per frame: a running screen must not allocate.
#include <benchmark/benchmark.h>

#include "bench/core/CountedAllocations.h"
#include "engine/ads/AdOverlays.h"
#include "engine/ads/ScriptedAds.h"
#include "engine/push/StandInPush.h"
#include "engine/tasks/Delayed.h"
#include "game/flow/AppController.h"
#include "game/flow/Splash.h"
#include "tests/support/WholeGame.h"

namespace np {
namespace {

constexpr int kWarmFrames = 60;

std::unique_ptr<test::WholeGame> garage(bool withAds) {
    test::RigSetup s;
    s.screen = withAds ? "P-Splash" : "VehicleSelection";
    auto g = std::make_unique<test::WholeGame>(s);
    if (withAds) {
        g->frames(2);
        cancelCalls(*next::splashInstance, "Fun"); // stay in the garage, not on to the menu
        g->engine().screens().loadNow("VehicleSelection");
        g->engine().scriptedAds()->loaded(ScriptedAds::Ad::Banner);
        g->engine().scriptedAds()->sync();
    }
    g->frames(kWarmFrames);
    return g;
}

void BM_garageFrame(benchmark::State& state) {
    auto g = garage(state.range(0) != 0);
    if (g->screen() != "VehicleSelection" ||
        (state.range(0) && !g->engine().adOverlays().showing(AdOverlays::Part::Banner)))
        state.SkipWithError("not the garage with its banner up");
    const long before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        g->frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(frames);
}
BENCHMARK(BM_garageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_sdkFixedPoint(benchmark::State& state) {
    auto g = garage(true);
    Engine& e = g->engine();
    double now = e.clock().now();
    const long before = allocationCount();
    long steps = 0;
    for (auto _ : state) {
        now += Engine::kHeadlessFrame;
        e.ads().advance(now);
        e.push().advance(now);
        e.inbox().drain([](const std::string&) {});
        e.adOverlays().frame(e.input());
        ++steps;
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(steps);
}
BENCHMARK(BM_sdkFixedPoint)->Unit(benchmark::kNanosecond);

void BM_eventApplied(benchmark::State& state) {
    auto g = garage(true);
    ScriptedAds& ads = *g->engine().scriptedAds();
    long events = 0, frames = 0;
    for (auto _ : state) {
        ads.reward();
        ads.sync();
        const int32_t coins = g->records().getInt("coins");
        do {
            g->frame();
            ++frames;
        } while (g->records().getInt("coins") == coins && frames < events * 10 + 10);
        ++events;
    }
    state.counters["frames_to_apply"] = double(frames) / double(events);
    if (AppController::rewardedVideoCompleted) state.SkipWithError("a reward was left unpaid");
}
BENCHMARK(BM_eventApplied)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace np
