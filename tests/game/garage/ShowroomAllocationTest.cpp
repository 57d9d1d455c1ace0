// The showroom must not allocate while its bars glide: after a change of car (which starts
// the glides, their coroutine frames allocated then), the frames that carry the three
// glides to their ends make no heap allocation through operator new. This program links
// the frame benchmark's counting allocator.
#include <gtest/gtest.h>

#include "bench/core/CountedAllocations.h"
#include "game/garage/VehicleSelector.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

TEST(ShowroomAllocations, GlidingBarsAllocateNothing) {
    test::GameRig rig("Showroom");
    rig.seconds(2);
    VehicleSelector& selector = rig.get<VehicleSelector>("ShowroomController");
    const Image& bar = rig.get<Image>("SteeringBar");
    selector.i = 9; // the last car: every bar has a long way down
    selector.UpdateVehicleStats();
    const float from = bar.fillAmount();
    const long before = allocationCount();
    rig.frames(40);
    const long made = allocationCount() - before;
    EXPECT_LT(bar.fillAmount(), from - 0.3f) << "the bar glided";
    EXPECT_EQ(made, 0) << "heap allocations while the bars glide";
}

} // namespace
} // namespace np
