// A frame of the real showroom screen, headless through the whole game, while its three
// stat bars glide: the car on show swaps between the first and the last (whose stats lie
// far apart) every 34 frames, as long as a glide takes. The swap itself starts new glides
// (their coroutine frames are allocated then) and is left out of the figures; the frames
// in between must allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/core/CountedAllocations.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneView.h"
#include "engine/ui/UiElements.h"
#include "game/garage/VehicleSelector.h"
#include "tests/support/WholeGame.h"

namespace np {
namespace {

constexpr int kGlideFrames = 34; // 0.42 of a bar at 0.025 a step, a step every other frame

// state.range(0): 1 also draws every frame off screen at 1280x720 (run with
// SDL_VIDEODRIVER=offscreen); 0 draws nothing. Allocations are ours, through operator new;
// the GL driver's own are not counted.
void BM_ShowroomFrameWhileBarsGlide(benchmark::State& state) {
    test::RigSetup setup;
    setup.screen = "Showroom";
    setup.render = state.range(0) != 0;
    std::unique_ptr<test::WholeGame> rig;
    try {
        rig = std::make_unique<test::WholeGame>(setup);
    } catch (const RenderError& e) {
        return state.SkipWithError(e.what());
    }
    // The renderer builds a car's meshes the first time it draws the car: both cars are
    // drawn a while before the figures start, ending settled on the first.
    VehicleSelector& selector = rig->get<VehicleSelector>("ShowroomController");
    for (int car : {9, 0}) {
        selector.i = car;
        selector.UpdateVehicleStats();
        for (int k = 0; k < 60; ++k) {
            rig->frame();
            if (SceneView* view = rig->game().view()) view->draw();
        }
    }
    const Image& bar = rig->get<Image>("SteeringBar");

    long allocs = 0, frames = 0, moved = 0;
    int sinceSwap = kGlideFrames;
    for (auto _ : state) {
        if (sinceSwap == kGlideFrames) {
            state.PauseTiming();
            selector.i = selector.i == 0 ? 9 : 0;
            selector.UpdateVehicleStats();
            sinceSwap = 0;
            state.ResumeTiming();
        }
        const float fill = bar.fillAmount();
        const long before = allocationCount();
        rig->frame();
        if (SceneView* view = rig->game().view()) view->draw(); // as a window does at each frame's end
        allocs += allocationCount() - before;
        moved += bar.fillAmount() != fill;
        ++frames;
        ++sinceSwap;
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    // A step every other frame: about half the frames move the bar.
    state.counters["bar_moved_share"] = double(moved) / double(frames);
}
BENCHMARK(BM_ShowroomFrameWhileBarsGlide)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace np
