// The showroom must not allocate while its bars glide: after a change of car (which starts
// the glides, their coroutine frames allocated then), the frames that carry the three
// glides to their ends make no heap allocation through operator new, headless or drawn as
// a window draws each frame. This program links the frame benchmark's counting allocator.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "bench/core/CountedAllocations.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneView.h"
#include "game/garage/VehicleSelector.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

class ShowroomAllocations : public testing::TestWithParam<bool> {};

TEST_P(ShowroomAllocations, GlidingBarsAllocateNothing) {
    test::RigSetup setup;
    setup.screen = "Showroom";
    setup.render = GetParam();
    std::unique_ptr<test::GameRig> rig;
    try {
        rig = std::make_unique<test::GameRig>(setup);
    } catch (const RenderError& e) {
        GTEST_SKIP() << "no GL context: " << e.what();
    }
    SceneView* view = rig->game().view();
    auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) {
            rig->frame();
            if (view) view->draw();
        }
    };
    VehicleSelector& selector = rig->get<VehicleSelector>("ShowroomController");
    const Image& bar = rig->get<Image>("SteeringBar");
    // The renderer builds a car's meshes the first time it draws it: the last car drawn
    // first, then the first car settled.
    for (auto [car, settle] : {std::pair{9, 2}, std::pair{0, 60}}) {
        selector.i = car;
        selector.UpdateVehicleStats();
        frames(settle);
    }
    selector.i = 9; // every bar has a long way down
    selector.UpdateVehicleStats();
    const float from = bar.fillAmount();
    const long before = allocationCount();
    frames(40);
    const long made = allocationCount() - before;
    EXPECT_LT(bar.fillAmount(), from - 0.3f) << "the bar glided";
    EXPECT_EQ(made, 0) << "heap allocations while the bars glide";
}

INSTANTIATE_TEST_SUITE_P(Showroom, ShowroomAllocations, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Drawn" : "Headless"; });

} // namespace
} // namespace np
