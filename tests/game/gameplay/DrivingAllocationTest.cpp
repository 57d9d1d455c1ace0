// A running level must not allocate: after the screen's first second, a level driven to its
// bay makes no heap allocation through operator new: level 9 (the car moving, touching the
// bay's markers, the indicator lighting up with its chime, the HUD clock ticking, the crowd
// applauding) and level 27 (a pop pad kicked up and a drop bridge let go on the way). This
// program links the frame benchmark's counting allocator; Bullet's own first-contact
// growth goes through its own allocator and is counted by the gameplay benchmark instead.
#include <gtest/gtest.h>

#include "bench/core/CountedAllocations.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

TEST(DrivingAllocations, ARunningLevelAllocatesNothing) {
    for (const int levelNumber : {9, 27}) {
        SCOPED_TRACE(levelNumber);
        test::GameRig level(test::solution(levelNumber));
        level.frames(60);
        const long before = allocationCount();
        level.frames(level.driveFrames() + 60);
        const long made = allocationCount() - before;
        ASSERT_TRUE(level.active("ParkingImage")); // the drive reached the bay
        if (levelNumber == 27) {
            ASSERT_FALSE(level.get<PhysicsBody>("L27Canal0Bridge").isKinematic()); // it let go
        }
        EXPECT_EQ(made, 0) << "heap allocations while driving";
    }
}

} // namespace
} // namespace np
