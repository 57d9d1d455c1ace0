// The props' behaviours on small screens with real physics: spinners by frame and by time,
// kick pads and drop bridges answering only the player's car, the bursting word, the guide
// arrow, the player put on its spawn point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/PhysicsBody.h"
#include "game/gameplay/scenery/AnimText.h"
#include "game/gameplay/scenery/Platforms.h"
#include "game/gameplay/scenery/SceneryTypes.h"
#include "tests/engine/physics/PhysicsSceneFixture.h"

namespace np {
namespace {

using test::kGround;
using test::PhysicsFixture;

struct Scenery : PhysicsFixture {
    Scenery() { registerSceneryTypes(f.types); }
    void startWith(const std::string& objects) { start(std::string(R"({"objects": [)") + kGround + ", " + objects + "]}"); }
    using PhysicsFixture::frames;
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) f.engine->frame(dt);
    }
    float yaw(const std::string& name) { return yawDegrees(object(name).rotation()); }
    float upwardSpeed(const std::string& name) {
        return scene->physicsWorld().linearVelocity(object(name).get<PhysicsBody>()->bodyId())->y;
    }
};

TEST(Spinners, TheTurntableTurnsByFrameAndTheSignByTime) {
    for (const float dt : {1.0f / 30, 1.0f / 60, 1.0f / 120}) {
        SCOPED_TRACE(dt);
        Scenery s;
        s.startWith(R"({"name": "Stand", "components": [{"type": "Turntable"}]},
                       {"name": "Sign", "components": [{"type": "RotateObject"}]})");
        s.frames(60, dt);
        EXPECT_NEAR(s.yaw("Stand"), 60.0f, 1e-3f);
        EXPECT_NEAR(s.yaw("Sign"), 5.0f * 60 * dt, 1e-3f); // 5 degrees a second unless set
    }
}

// A kick pad on the ground, 2 kg: each kick of 10 N·s adds 5 m/s upward.
const std::string kPad = R"({"name": "Pad", "position": [0, 0.1, 0], "components": [
    {"type": "RigidBody", "size": [2, 0.2, 2], "mass": 2}, {"type": "UpwardsMovement"}]},
    {"name": "Car", "tag": "Player", "position": [0, 0, 30]},
    {"name": "Crate", "tag": "Hurdles", "position": [0, 0, 40]})";

TEST(KickPad, EachTouchOfThePlayersCarKicksHalfASecondLater) {
    Scenery s;
    s.startWith(kPad);
    s.seconds(0.5f);
    auto& pad = *s.object("Pad").get<UpwardsMovement>();
    pad.onContact(s.object("Car"));
    s.seconds(0.2f);
    pad.onContact(s.object("Car")); // again within half a second
    pad.onContact(s.object("Crate")); // anything else is no kick
    s.seconds(0.28f);
    EXPECT_NEAR(s.upwardSpeed("Pad"), 0.0f, 0.05f);
    s.seconds(0.04f); // the first kick
    EXPECT_NEAR(s.upwardSpeed("Pad"), 5.0f, 0.5f);
    const float before = s.upwardSpeed("Pad");
    s.seconds(0.2f); // the second, its own half second after its own touch
    EXPECT_NEAR(s.upwardSpeed("Pad"), before - 9.81f * 0.2f + 5.0f, 0.5f);
    s.seconds(1.0f);
    EXPECT_NEAR(s.upwardSpeed("Pad"), before + 5.0f - 9.81f * 1.2f, 0.5f); // in the air, no third kick
}

// A car-like box dropped onto a pad and onto a held bridge, each tagged as the case says:
// real contacts through the physics step.
TEST(Platforms, OnlyThePlayersTouchKicksAPadOrDropsABridge) {
    for (const bool player : {true, false}) {
        SCOPED_TRACE(player ? "tagged Player" : "tagged otherwise");
        const std::string tag = player ? "Player" : "Crate";
        Scenery s;
        s.startWith(R"({"name": "Pad", "position": [0, 0.1, 0], "components": [
                         {"type": "RigidBody", "size": [3, 0.2, 3], "mass": 2}, {"type": "UpwardsMovement"}]},
                       {"name": "OnPad", "tag": ")" + tag + R"(", "position": [0, 0.6, 0], "components": [
                         {"type": "RigidBody", "size": [0.5, 0.5, 0.5], "mass": 1}]},
                       {"name": "Bridge", "position": [10, 2, 0], "components": [
                         {"type": "RigidBody", "size": [3, 0.2, 3], "mass": 50, "kinematic": true},
                         {"type": "Suspension"}]},
                       {"name": "OnBridge", "tag": ")" + tag + R"(", "position": [10, 2.5, 0], "components": [
                         {"type": "RigidBody", "size": [0.5, 0.5, 0.5], "mass": 1}]})");
        s.seconds(0.9f);
        EXPECT_TRUE(s.object("Bridge").get<PhysicsBody>()->isKinematic());
        float highest = 0;
        for (int i = 0; i < 30; ++i) {
            s.frames(1);
            highest = std::max(highest, s.object("Pad").position().y);
        }
        EXPECT_EQ(highest > 0.5f, player) << "the pad rose to " << highest;
        s.seconds(1.0f);
        EXPECT_EQ(s.object("Bridge").get<PhysicsBody>()->isKinematic(), !player);
        EXPECT_EQ(s.object("Bridge").position().y < 1.5f, player);
    }
}

TEST(AnimText, StartsAtEightyAndGrowsByThreeEveryFrameWithoutLimit) {
    Scenery s;
    s.startWith(R"({"name": "Burst", "components": [{"type": "TextLabel", "text": "PARKED!", "fontSize": 20},
                                                   {"type": "AnimText"}]})");
    s.frames(1);
    TextLabel& label = *s.object("Burst").get<TextLabel>();
    EXPECT_EQ(s.object("Burst").get<AnimText>()->Count, &label);
    const float first = label.fontSize;
    EXPECT_EQ(first, AnimText::kStartSize + AnimText::kGrowthPerFrame); // its first frame grew it once
    s.frames(1000, 1.0f / 30);
    EXPECT_EQ(label.fontSize, first + 3.0f * 1000);
}

TEST(GuideArrow, PointsAtItsEndPointFromTheStartAndFollowsIt) {
    Scenery s;
    s.startWith(R"({"name": "Bay", "position": [10, 0, 10]},
                   {"name": "Arrow", "position": [0, 0, 0], "components": [{"type": "arrow", "EndPoint": "Bay"}]})");
    s.frames(1);
    EXPECT_NEAR(s.yaw("Arrow"), 45.0f, 1e-3f);
    s.object("Bay").setPosition({-10, 0, 0});
    s.frames(1);
    EXPECT_NEAR(s.yaw("Arrow"), -90.0f, 1e-3f);
}

TEST(PlayerPlacement, TheFirstPlayerStandsOnTheFirstSpawnPointAtTheStart) {
    Scenery s;
    s.startWith(R"({"name": "Spawn", "position": [4, 0, -6], "rotation": [0, 90, 0]},
                   {"name": "Other", "position": [9, 0, 9]},
                   {"name": "Player", "position": [0, 0, 0]}, {"name": "Second", "position": [1, 0, 1]},
                   {"name": "Manager", "components": [{"type": "gameManagerController",
                     "Players": ["Player", "Second"], "SpwanPoints": ["Spawn", "Other"], "Levels": []}]})");
    s.frames(1);
    EXPECT_LT(glm::length(s.object("Player").position() - Vec3(4, 0, -6)), 1e-5f);
    EXPECT_NEAR(s.yaw("Player"), 90.0f, 1e-3f);
    EXPECT_LT(glm::length(s.object("Second").position() - Vec3(1, 0, 1)), 1e-5f); // only the first
}

} // namespace
} // namespace np
