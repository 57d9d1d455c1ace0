/*
 * Drives a Vehicle directly in a PhysicsWorld, with no scene or widgets, and checks how it stands,
 * crawls, brakes, turns, sleeps, freezes and repeats a run. Lot owns the log, world, ground and
 * car, and its drive() sets the input once, then updates the car before each world step. The
 * parameterised tests run for every preset; the others mostly use a default VehicleDef. Durations
 * are step counts at 50 steps a second, and speeds are in km/h.
 */
#include "engine/vehicle/Vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"

namespace np {
namespace {

// Tag given to the car's body; trigger events hand it back as the other party.
constexpr std::uint64_t kCarUser = 77;

// The car's box centre with its springs unloaded, so it drops a little and settles.
BodyPose startPose(const VehicleDef& d, glm::vec3 at = {0, 0, 0}, float heading = 0.0f) {
    // Height of the box centre above the floor: up one radius to the wheel centre, up the unloaded
    // spring to its mount, then down by the mount's height relative to the box centre. With a
    // radius of 0.3, a spring of 0.4 and a mount at -0.1 that makes 0.8.
    const float y = d.wheelRadius + d.suspensionRestLength - d.wheelMountHeight;
    return {at + glm::vec3(0, y, 0), glm::angleAxis(heading, glm::vec3(0, 1, 0))};
}

// A flat parking lot with one car on it.
struct Lot {
    // The comma expression mutes the log and then yields world as the first argument. This works
    // because log, world and ground are declared before car and so already exist here.
    explicit Lot(const VehicleDef& def) : car((log.toStderr(false), world), def, startPose(def), kCarUser) {}
    // The bay is created inside car's initialiser so that it is in the world before the car's body
    // is.
    Lot(const VehicleDef& def, bool withTrigger)
        : car((log.toStderr(false), addTrigger(withTrigger), world), def, startPose(def), kCarUser) {}

    int addTrigger(bool on) {
        if (on) {   // a parking bay volume around the car's start, 2 m tall, from the floor up
            BodyDef bay;
            // Half extents: the bay is 4 m wide, 2 m tall and 8 m long, so a centre at y = 1 puts
            // its underside on the floor.
            bay.shape = ShapeDef::box({2, 1, 4});
            bay.trigger = true;
            bay.position = {0, 1, 0};
            bay.user = 500;
            world.create(bay);
        }
        return 0;
    }

    void drive(const VehicleInput& in, int steps) {
        car.setInput(in);
        for (int i = 0; i < steps; ++i) {
            // The car acts before the step that integrates it, so an input set above already
            // counts in the first step.
            car.fixedUpdate();
            world.step();
        }
    }
    void idle(int steps) { drive({}, steps); }
    glm::vec3 position() const { return car.chassisPose().position; }
    float heading() const {   // rad about +Y, 0 facing +Z
        // Right of +Z is -X, so a right turn makes f.x negative and the heading negative.
        const glm::vec3 f = car.chassisPose().rotation * glm::vec3(0, 0, 1);
        return std::atan2(f.x, f.z);
    }

    // Declaration order matters: members are built top down and destroyed bottom up, so the car
    // goes before the world it lives in, and the world before its log.
    Log log;
    PhysicsWorld world{log};
    BodyId ground = world.create(groundDef(300.0f));
    Vehicle car;
};

class VehiclePresets : public ::testing::TestWithParam<int> {};

TEST_P(VehiclePresets, StandsStillWithoutCreepOrJitter) {
    Lot lot(vehiclePreset(GetParam()));
    lot.idle(100);   // drop onto the springs and settle
    const glm::vec3 settled = lot.position();
    for (int i = 0; i < 500; ++i) {   // 10 s
        lot.idle(1);
        const glm::vec3 p = lot.position();
        // ASSERT stops at the first bad step, so the message names where the creep began.
        ASSERT_LT(glm::length(glm::vec2(p.x - settled.x, p.z - settled.z)), 0.01f) << "step " << i;
        ASSERT_NEAR(p.y, settled.y, 0.01f) << "step " << i;
    }
    // Falling asleep shows the car truly came to rest. The wheels must go on reporting ground
    // contact in that state.
    EXPECT_FALSE(lot.world.isAwake(lot.car.body()));
    for (int w = 0; w < Vehicle::kWheelCount; ++w) EXPECT_TRUE(lot.car.wheelOnGround(w));
    EXPECT_EQ(lot.car.speedKmh(), 0.0f);
}

TEST_P(VehiclePresets, HoldsAWalkingPaceCrawl) {
    Lot lot(vehiclePreset(GetParam()));
    lot.idle(50);
    // The pedal is worked out once and then held, so the speed has to stay in the band without
    // corrections from the test.
    const float pedal = lot.car.throttleForSpeed(2.0f);
    lot.drive({pedal}, 150);   // 3 s to pick up speed
    // Both start outside the range of real speeds, so the first sample replaces them.
    float low = 100.0f, high = -100.0f;
    for (int i = 0; i < 250; ++i) {
        lot.drive({pedal}, 1);
        low = std::min(low, lot.car.speedKmh());
        high = std::max(high, lot.car.speedKmh());
    }
    EXPECT_GE(low, 1.5f);
    EXPECT_LE(high, 2.5f);
    EXPECT_NEAR(lot.heading(), 0.0f, 0.01f);   // straight on, no wander

    // The car is still rolling forwards here, so the 8 s cover slowing down as well as picking up
    // speed in reverse.
    lot.drive({lot.car.throttleForSpeed(-2.0f)}, 400);   // and the same backwards
    EXPECT_NEAR(lot.car.speedKmh(), -2.0f, 0.5f);
}

TEST_P(VehiclePresets, FullBrakeFromTownSpeedStopsWithinThreeMetresInAStraightLine) {
    Lot lot(vehiclePreset(GetParam()));
    lot.idle(50);
    // The step limit keeps a car that cannot reach 20 km/h from looping forever; the ASSERT below
    // then reports it.
    for (int i = 0; i < 500 && lot.car.speedKmh() < 20.0f; ++i) lot.drive({1.0f}, 1);
    ASSERT_GE(lot.car.speedKmh(), 20.0f);
    const glm::vec3 from = lot.position();
    int steps = 0;
    for (; steps < 250 && lot.car.speedKmh() > 0.05f; ++steps) lot.drive({0.0f, 0.0f, 1.0f}, 1);
    const glm::vec3 to = lot.position();
    // 20 km/h is 5.56 m/s, so stopping within 3 m takes an average of at least 5.56² / (2 * 3) =
    // 5.1 m/s².
    EXPECT_LT(glm::length(to - from), 3.0f);
    EXPECT_NEAR(to.x, from.x, 0.05f);
    EXPECT_NEAR(lot.heading(), 0.0f, 0.01f);
    lot.idle(100);
    EXPECT_NEAR(glm::length(lot.position() - to), 0.0f, 0.05f);   // and stays stopped
}

TEST_P(VehiclePresets, RespectsTopSpeedBothWays) {
    const VehicleDef def = vehiclePreset(GetParam());
    Lot lot(def);
    lot.idle(50);
    float fastest = 0.0f;
    for (int i = 0; i < 750; ++i) {
        lot.drive({1.0f}, 1);
        fastest = std::max(fastest, lot.car.speedKmh());
    }
    // The peak catches an overshoot at any step, while the final speed shows that the car gets
    // near its limit and holds it.
    EXPECT_LE(fastest, def.topSpeedForward + 0.5f);
    EXPECT_GE(lot.car.speedKmh(), def.topSpeedForward - 2.0f);

    // Pedal fully back: brakes first, then reverses up to the reverse limit.
    float slowest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        lot.drive({-1.0f}, 1);
        slowest = std::min(slowest, lot.car.speedKmh());
    }
    EXPECT_GE(slowest, -def.topSpeedReverse - 0.5f);
    EXPECT_LE(lot.car.speedKmh(), -def.topSpeedReverse + 2.0f);
}

TEST_P(VehiclePresets, FullLockTurnsRightInAStreetSizedCircle) {
    const VehicleDef def = vehiclePreset(GetParam());
    Lot lot(def);
    lot.idle(50);
    // These 3 s let the steering ease to full lock before the path is measured.
    lot.drive({lot.car.throttleForSpeed(5.0f), 1.0f}, 150);
    EXPECT_FLOAT_EQ(lot.car.steeringAngle(), def.maxSteeringAngle);
    EXPECT_LT(lot.heading(), 0.0f);   // clockwise seen from above
    // Bounding box of the path in x and z, started inside out so the first position sets both
    // corners. Half its size is the radius, and a drifting or sliding path would make the two axes
    // differ.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 1500; ++i) {   // 30 s at 5 km/h: 42 m, over one full circle of any preset
        lot.drive({lot.car.throttleForSpeed(5.0f), 1.0f}, 1);
        const glm::vec3 p = lot.position();
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    const glm::vec2 radius = (hi - lo) * 0.5f;
    std::printf("preset %d: turning circle radius %.2f m (box centre)\n", GetParam(), radius.x);
    EXPECT_NEAR(radius.x, radius.y, 0.1f);   // a circle, not a slide
    EXPECT_GT(radius.x, 3.5f);
    EXPECT_LT(radius.x, 7.5f);
    if (GetParam() == 0) {
        EXPECT_GT(radius.x, 4.5f);
        EXPECT_LT(radius.x, 6.0f);
    }
}

// Range leaves out its end value, so this runs presets 0 to kVehiclePresetCount - 1.
INSTANTIATE_TEST_SUITE_P(AllTen, VehiclePresets, ::testing::Range(0, kVehiclePresetCount));

TEST(VehiclePreset, OutOfRangeNumbersClampAndPresetsDiffer) {
    EXPECT_EQ(vehiclePreset(-3).mass, vehiclePreset(0).mass);
    EXPECT_EQ(vehiclePreset(42).mass, vehiclePreset(9).mass);
    EXPECT_LT(vehiclePreset(0).chassisHalfExtents.z, vehiclePreset(9).chassisHalfExtents.z);
    EXPECT_LT(vehiclePreset(0).mass, vehiclePreset(9).mass);
    EXPECT_EQ(vehiclePreset(0).mass, VehicleDef{}.mass);
}

TEST(Vehicle, SteeringEasesTowardItsInputAtTheSteeringSpeed) {
    const VehicleDef def;
    Lot lot(def);
    lot.drive({0.0f, 1.0f}, 1);
    // The angle moves at a limited rate: after one step at full input it has gone one step's
    // worth, not to the lock.
    EXPECT_NEAR(lot.car.steeringAngle(), def.steeringSpeed * PhysicsWorld::kStep, 1e-6f);
    lot.drive({0.0f, -0.5f}, 100);
    EXPECT_FLOAT_EQ(lot.car.steeringAngle(), -0.5f * def.maxSteeringAngle);
    // The drawn front wheels follow; the rear ones never steer.
    const auto yawOf = [&](int w) {
        // Undoing the chassis rotation leaves the wheel's yaw relative to the car, whatever way
        // the car faces.
        const glm::vec3 f = glm::inverse(lot.car.chassisPose().rotation) * (lot.car.wheelPose(w).rotation * glm::vec3(0, 0, 1));
        return std::atan2(f.x, f.z);
    };
    EXPECT_NEAR(yawOf(0), 0.5f * def.maxSteeringAngle, 1e-3f);   // wheels point left of the car
    EXPECT_NEAR(yawOf(3), 0.0f, 1e-3f);
}

TEST(Vehicle, AParkedCarThatFellAsleepDrivesOffAtThePedal) {
    Lot lot(VehicleDef{});
    lot.idle(300); // 6 s: asleep, its suspension no longer cast
    ASSERT_FALSE(lot.world.isAwake(lot.car.body()));
    const glm::vec3 parked = lot.position();
    // Nothing wakes the body explicitly; the pedal input alone has to do it.
    lot.drive({1.0f}, 100);
    EXPECT_GT(lot.car.speedKmh(), 10.0f);
    EXPECT_GT(glm::length(lot.position() - parked), 1.0f);
    for (int w = 0; w < Vehicle::kWheelCount; ++w) EXPECT_TRUE(lot.car.wheelOnGround(w));
}

TEST(Vehicle, PedalBackBrakesAForwardRollingCarThenReverses) {
    Lot lot(VehicleDef{});
    lot.idle(50);
    lot.drive({1.0f}, 100);
    ASSERT_GT(lot.car.speedKmh(), 10.0f);
    float last = lot.car.speedKmh();
    int steps = 0;
    while (lot.car.speedKmh() > 0.0f && steps < 200) {
        lot.drive({-1.0f}, 1);
        // Speed must fall on every step, including the one that crosses zero, so a single step of
        // forward drive fails.
        EXPECT_LT(lot.car.speedKmh(), last);
        last = lot.car.speedKmh();
        ++steps;
    }
    EXPECT_LT(steps, 50);   // braking, not coasting
    lot.drive({-1.0f}, 100);
    EXPECT_LT(lot.car.speedKmh(), -5.0f);
}

TEST(Vehicle, HandbrakeStopsTheCar) {
    Lot lot(VehicleDef{});
    lot.idle(50);
    lot.drive({1.0f}, 80);
    ASSERT_GT(lot.car.speedKmh(), 10.0f);
    lot.drive({1.0f, 0.0f, 0.0f, true}, 150);   // the handbrake wins over the pedal
    EXPECT_NEAR(lot.car.speedKmh(), 0.0f, 0.1f);
}

TEST(Vehicle, FreezingAndThawingTheChassisResumesFromRest) {
    Lot lot(VehicleDef{});
    lot.idle(50);
    const float rideHeight = lot.position().y;
    lot.drive({1.0f, 0.3f}, 100);
    ASSERT_TRUE(lot.world.setKinematic(lot.car.body(), true));
    const BodyPose frozen = lot.car.chassisPose();
    lot.drive({1.0f, 1.0f}, 50);   // inputs are ignored while frozen
    // Exact equality is intended: a frozen body must not move at all.
    EXPECT_EQ(lot.car.chassisPose().position, frozen.position);
    EXPECT_EQ(lot.car.speedKmh(), 0.0f);

    ASSERT_TRUE(lot.world.setKinematic(lot.car.body(), false));
    EXPECT_EQ(lot.car.speedKmh(), 0.0f);
    float fastest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        lot.idle(1);
        // The length of the whole velocity vector is used, so a jump straight up counts too.
        fastest = std::max(fastest, glm::length(*lot.world.linearVelocity(lot.car.body())));
    }
    EXPECT_LT(fastest, 1.0f);   // it settles back on its wheels, no launch
    EXPECT_NEAR(lot.position().y, rideHeight, 0.02f);
    lot.drive({1.0f}, 50);
    EXPECT_GT(lot.car.speedKmh(), 3.0f);   // and drives again
}

TEST(Vehicle, WheelsDoNotStandOnTriggersButTheBodyIsReported) {
    // Two identical cars stepped side by side, one of them starting inside a bay, so any
    // difference comes from the trigger.
    Lot plain(VehicleDef{});
    Lot inBay(VehicleDef{}, true);
    int entered = 0;
    for (int i = 0; i < 100; ++i) {
        plain.idle(1);
        inBay.idle(1);
        for (const TriggerEvent& e : inBay.world.triggerEvents()) {
            EXPECT_EQ(e.other, kCarUser);
            // Entries add one and other phases subtract one, so an enter followed by an exit would
            // end at 0 and a repeated enter at 2.
            entered += e.phase == TriggerPhase::Entered ? 1 : -1;
        }
    }
    EXPECT_EQ(entered, 1);
    for (int w = 0; w < Vehicle::kWheelCount; ++w) EXPECT_TRUE(inBay.car.wheelOnGround(w));
    // If the wheel rays hit the bay, the ride height would change; with identical steps it must
    // match exactly.
    EXPECT_EQ(inBay.position().y, plain.position().y);
}

// A drive with every kind of input, for comparing runs.
std::uint64_t scriptedDriveHash() {
    Lot lot(vehiclePreset(3));
    BodyDef crate;
    // A 0.8 m cube, centred at y = 0.4 so that it rests on the floor.
    crate.shape = ShapeDef::box(glm::vec3(0.4f));
    crate.mass = 20.0f;
    crate.position = {-1.0f, 0.4f, 12.0f};
    lot.world.create(crate);
    // The phases add up to 50 + 4 * 100 + 50 = 500 steps and mix throttle, steering, foot brake
    // and handbrake.
    lot.idle(50);
    lot.drive({1.0f, 0.2f}, 100);
    lot.drive({0.5f, -1.0f}, 100);
    lot.drive({-1.0f, 0.0f, 0.3f}, 100);
    lot.drive({-0.4f, 0.7f}, 100);
    lot.drive({0.0f, 0.0f, 0.0f, true}, 50);
    return lot.world.stateHash();
}

TEST(VehicleDeterminism, SameInputsSameStateAfterFiveHundredSteps) {
    // Each call builds its own Lot, so state leaking from one run to the next would also show up
    // as a different hash.
    EXPECT_EQ(scriptedDriveHash(), scriptedDriveHash());
}

} // namespace
} // namespace np
