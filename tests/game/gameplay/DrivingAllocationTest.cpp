// A running level must not allocate: after the screen's first second, level 9 driven to
// its bay (the car moving, touching the bay's markers, the indicator lighting up with its
// chime, the HUD clock ticking) makes no heap allocation through operator new. This
// program links the frame benchmark's counting allocator; Bullet's own first-contact
// growth goes through its own allocator and is counted by the gameplay benchmark instead.
#include <gtest/gtest.h>

#include "bench/core/CountedAllocations.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

TEST(DrivingAllocations, ARunningLevelAllocatesNothing) {
    test::GameRig level(test::solution(9));
    level.frames(60);
    const long before = allocationCount();
    level.frames(level.driveFrames() + 60);
    const long made = allocationCount() - before;
    ASSERT_TRUE(level.active("ParkingImage")); // the drive reached the bay
    EXPECT_EQ(made, 0) << "heap allocations while driving";
}

} // namespace
} // namespace np
