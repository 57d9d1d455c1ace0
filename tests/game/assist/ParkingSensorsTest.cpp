// The parking sensors on the real gameplay screen, the first car in an empty corner of the
// lot: what each of the eight reads of boxes put at known distances, what they heed and
// ignore, and how their sound follows the nearest reading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "game/assist/ParkingSensors.h"
#include "game/assist/SensorBeep.h"
#include "game/gameplay/Parking.h"
#include "game/records/Keys.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

using test::GameRig;

constexpr float kNone = ParkingSensors::kNothing;
// Where the car stands: nothing of any level within reach.
const Vec3 kSpot(0, 0, -40);

class Sensors : public ::testing::Test {
protected:
    GameRig level{test::onLevel(2)};
    std::vector<ObjectRef> placed;

    // The car and its sensors, once the level has started.
    Object& car() { return level.car()->object(); }
    ParkingSensors& sensors() { return *car().get<ParkingSensors>(); }
    float halfLength() { return level.car()->vehicle()->def().chassisHalfExtents.z; }

    void SetUp() override {
        level.frames(30);
        ASSERT_NE(level.car(), nullptr);
        put(car(), kSpot, 0);
    }
    void put(Object& o, Vec3 at, float yawDegrees) {
        o.setPosition(at);
        o.setRotation(quatFromYawDegrees(yawDegrees));
        level.physics().teleport(o);
    }
    // A box `ahead` m beyond the front bumper (negative: behind the rear one), across the
    // car's path, `wide` m wide and `side` m off the middle toward the car's left.
    Object& box(float ahead, float wide, float side, bool trigger, const std::string& tag) {
        Object& o = level.world().create("Box" + std::to_string(placed.size()));
        o.setTag(tag);
        const float depth = 0.2f;
        const float z = ahead >= 0 ? halfLength() + ahead + depth / 2 : -halfLength() + ahead - depth / 2;
        o.setPosition(kSpot + Vec3(side, 0.6f, z));
        auto& body = static_cast<RigidBody&>(
            level.world().addComponent(o, *level.engine().types().find("RigidBody")));
        body.size = Vec3(wide, 1.2f, depth);
        body.trigger = trigger;
        level.world().announce(o);
        placed.emplace_back(o);
        return o;
    }
    void clearBoxes() {
        for (const ObjectRef& r : placed)
            if (Object* o = r.get()) level.world().destroy(*o);
        placed.clear();
    }
};

// Corner sensors sweep their 15 cm ball 25° (0.45 rad) outward: a wall across the way
// reaches them that much later.
float corner(float d) {
    const float c = std::cos(0.45f), r = 0.15f;
    return (d - r * (1 - c)) / c;
}

TEST_F(Sensors, EachSensorReadsTheDistanceOfWhatItHeedsAndNothingElse) {
    struct Case {
        const char* what;
        float ahead, wide, side;
        bool trigger;
        const char* tag;
        float expected[ParkingSensors::kCount]; // front left..right, rear left..right
    };
    const Case cases[] = {
        {"nothing near: not the car's own body", 0, 0, 0, false, "", {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
        {"a wall 1 m ahead", 1.0f, 6, 0, false, "",
         {corner(1.0f), 1.0f, 1.0f, corner(1.0f), kNone, kNone, kNone, kNone}},
        {"a wall 0.4 m behind", -0.4f, 6, 0, false, "",
         {kNone, kNone, kNone, kNone, corner(0.4f), 0.4f, 0.4f, corner(0.4f)}},
        {"a wall just out of range", 1.52f, 6, 0, false, "", {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
        {"a cone-wide obstacle trigger dead ahead", 0.7f, 0.3f, 0, true, "Hurdles",
         {kNone, 0.7f, 0.7f, kNone, kNone, kNone, kNone, kNone}},
        {"a trigger that is no obstacle", 0.7f, 6, 0, true, "", {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
        {"a post on the inner left sensor's line", 0.5f, 0.1f, 0.17f, false, "",
         {kNone, 0.5f, kNone, kNone, kNone, kNone, kNone, kNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.wide > 0) box(c.ahead, c.wide, c.side, c.trigger, c.tag);
        // The car stands still: its sensors look again within a fifth of a second.
        level.seconds(0.25);
        for (int s = 0; s < ParkingSensors::kCount; ++s) {
            const float want = c.expected[s], got = sensors().distance(s);
            if (want == kNone) {
                EXPECT_EQ(got, kNone) << "sensor " << s;
            } else {
                EXPECT_NEAR(got, want, 0.02f) << "sensor " << s;
            }
        }
        clearBoxes();
    }
}

// Nosing into the bay with the front marker 0.6 m straight ahead of a sensor: the marker is
// no obstacle, and the bay's head wall is still out of range.
TEST_F(Sensors, IgnoreTheBaysMarkers) {
    const Object& marker = level.object("Cube1");
    const Object& bay = level.object("NeonParking");
    const Quat turn = bay.rotation();
    const Vec3 ahead = turn * Vec3(0, 0, 1);
    // The inner right sensor sits 0.17 m right of the car's middle (toward its -X).
    const Vec3 at = marker.position() + turn * Vec3(0.17f, 0, 0) - ahead * (0.05f + 0.6f + halfLength());
    put(car(), Vec3(at.x, 0, at.z), glm::degrees(glm::yaw(turn)));
    level.frames(3);
    for (int s = 0; s < ParkingSensors::kCount; ++s) EXPECT_EQ(sensors().distance(s), kNone) << "sensor " << s;
    // The marker really stands in that sensor's way: taken for an obstacle, it reads.
    level.object("Cube1").setTag("Hurdles");
    level.seconds(0.25);
    EXPECT_NEAR(sensors().distance(2), 0.6f, 0.03f);
}

TEST(SensorBeep, PipsQuickenWithTheDistanceUntilTheToneHolds) {
    struct Case {
        float metres, seconds; // 0: the held tone, -1: silence
    };
    for (auto [metres, seconds] : {Case{kNone, -1}, Case{2.0f, -1}, Case{1.5f, -1}, Case{1.4999f, 0.8f},
                                   Case{0.9f, 0.46f}, Case{0.3001f, 0.12f}, Case{0.3f, 0}, Case{0.0f, 0}})
        EXPECT_NEAR(SensorBeep::interval(metres), seconds, 1e-3f) << metres;
}

// The pips go through the listener volume: with the sound off they play at nothing.
TEST_F(Sensors, PipsFollowTheListenerVolume) {
    level.audio().setListenerVolume(0.0f);
    box(0.6f, 6, 0, false, "");
    level.seconds(1.0);
    ASSERT_TRUE(sensors().beeping());
    int pips = 0;
    for (const PlayedSound& p : level.audio().played())
        if (p.clip == "sensor_beep") {
            ++pips;
            EXPECT_EQ(p.listenerVolume, 0.0f);
        }
    EXPECT_GE(pips, 2);
}

// The sensors only look: level 9's solution ends in the same physics state, bit for bit,
// with them on (as the pinned state is recorded) and off.
TEST(SensorsAndTheSimulation, Level9SolutionEndsInOneStateWithTheSensorsOnOrOff) {
    std::uint64_t hash[2] = {};
    for (int on = 0; on < 2; ++on) {
        test::RigSetup setup = test::solution(9);
        setup.records.emplace_back(keys::ParkSensors, on);
        GameRig level(setup);
        level.frames(level.driveFrames());
        ASSERT_TRUE(level.active("ParkingImage"));
        ASSERT_EQ(level.car()->object().get<ParkingSensors>()->on(), on == 1);
        hash[on] = level.physics().stateHash();
    }
    EXPECT_EQ(hash[0], hash[1]);
}

} // namespace
} // namespace np
