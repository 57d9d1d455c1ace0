// Bodies on screen objects: triggers and contacts reach the components of both objects,
// leaving a trigger by deactivation or destruction is told once, bodies follow moved
// objects, and a frozen body holds still.
#include <gtest/gtest.h>

#include "engine/core/ObjectRef.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsSceneFixture.h"

namespace np {
namespace {

using test::kGround;
using test::PhysicsFixture;
using Heard = std::vector<std::string>;

// Only the trigger calls: a ball on the floor also hears its contact with the floor.
Heard triggerCalls(const Heard& all) {
    Heard out;
    for (const std::string& h : all)
        if (h.rfind("contact", 0) != 0) out.push_back(h);
    return out;
}

std::string screen(const std::string& objects) { return std::string(R"({"objects": [)") + kGround + ", " + objects + "]}"; }

// A 1 m ball dropped from 6 m falls through a 1 m thick trigger slab and lands on the floor.
const std::string kDrop = screen(R"(
    {"name": "Slab", "position": [0, 3, 0],
     "components": [{"type": "RigidBody", "size": [4, 1, 4], "trigger": true}, {"type": "Recorder"}]},
    {"name": "Ball", "position": [0, 6, 0],
     "components": [{"type": "RigidBody", "shape": "sphere", "size": [1, 1, 1], "mass": 2}, {"type": "Recorder"}]})");

TEST(PhysicsScene, AFallingBallEntersAndLeavesATriggerAndBothObjectsHear) {
    PhysicsFixture p;
    p.start(kDrop);
    p.seconds(3);
    EXPECT_EQ(p.heard("Slab"), (Heard{"enter Ball", "exit Ball"}));
    EXPECT_EQ(p.heard("Ball"), (Heard{"enter Slab", "exit Slab", "contact Ground"}));
    // Its object went down with it and rests on the floor.
    EXPECT_NEAR(p.object("Ball").position().y, 0.5f, 0.02f);
}

// A trigger's component that throws as the ball enters: a fault of the World, and the other
// components of both objects still hear of it.
TEST(PhysicsScene, AContactHookThatThrowsIsAFault) {
    struct Jammed : Component {
        void onTriggerEnter(Object&) override { throw std::runtime_error("jammed"); }
    };
    PhysicsFixture p;
    p.type<Jammed>("Jammed");
    p.start(kDrop);
    p.f.engine->world().addComponent(p.object("Slab"), p.f.types.of<Jammed>());
    p.seconds(3);
    EXPECT_EQ(p.f.engine->world().takeFaults(), std::vector<std::string>{"Jammed on Slab, onTriggerEnter: jammed"});
    EXPECT_EQ(p.heard("Slab"), (Heard{"enter Ball", "exit Ball"}));
    EXPECT_EQ(triggerCalls(p.heard("Ball")), (Heard{"enter Slab", "exit Slab"}));
}

// A ball resting inside a floor-level trigger, and the ways the pair can end.
struct Ending {
    const char* gone;   // which object goes
    bool deactivate;
    bool destroy;
};

class LeavingInside : public testing::TestWithParam<Ending> {};

TEST_P(LeavingInside, YieldsExactlyOneLeaveToTheOtherObject) {
    const Ending e = GetParam();
    PhysicsFixture p;
    p.start(screen(R"(
        {"name": "Bay", "position": [0, 0.5, 0],
         "components": [{"type": "RigidBody", "size": [4, 1, 4], "trigger": true}, {"type": "Recorder"}]},
        {"name": "Ball", "position": [0, 0.5, 0],
         "components": [{"type": "RigidBody", "shape": "sphere", "size": [1, 1, 1], "mass": 2}, {"type": "Recorder"}]})"));
    p.seconds(0.5f);
    const std::string gone = e.gone, stays = gone == "Ball" ? "Bay" : "Ball";
    ASSERT_EQ(triggerCalls(p.heard(stays)), (Heard{"enter " + gone}));
    Object& g = p.object(gone);
    if (e.deactivate) g.setActive(false);
    if (e.destroy) p.f.engine->world().destroy(g);
    p.seconds(1);
    EXPECT_EQ(triggerCalls(p.heard(stays)), (Heard{"enter " + gone, "exit " + gone}));
    if (e.deactivate && !e.destroy) {
        // Back again: a fresh enter, as if it had just arrived.
        g.setActive(true);
        p.frames(3);
        EXPECT_EQ(triggerCalls(p.heard(stays)).back(), "enter " + gone);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingInside,
                         testing::Values(Ending{"Ball", true, false}, Ending{"Ball", false, true},
                                         Ending{"Ball", true, true}, Ending{"Bay", true, false},
                                         Ending{"Bay", false, true}));

TEST(PhysicsScene, MovingAParentCarriesItsChildTrigger) {
    PhysicsFixture p;
    p.start(screen(R"(
        {"name": "Parking", "children": [
            {"name": "Marker", "position": [0, 0.5, 1],
             "components": [{"type": "RigidBody", "size": [2, 1, 2], "trigger": true}, {"type": "Recorder"}]}]},
        {"name": "Ball", "position": [20, 0.5, 11],
         "components": [{"type": "RigidBody", "shape": "sphere", "size": [1, 1, 1], "mass": 2}]})"));
    p.seconds(0.5f);
    ASSERT_TRUE(p.heard("Marker").empty());
    // The level puts its bay where the ball rests, turned a quarter: the marker's offset turns too.
    p.object("Parking").setPosition({19, 0, 11});
    p.object("Parking").setRotation(quatFromYawDegrees(90));
    p.frames(2);
    EXPECT_EQ(p.heard("Marker"), (Heard{"enter Ball"}));
}

TEST(PhysicsScene, AFrozenBodyHoldsStillAndFallsAgainWhenReleased) {
    PhysicsFixture p;
    p.start(screen(R"({"name": "Ball", "position": [0, 20, 0],
                       "components": [{"type": "RigidBody", "shape": "sphere", "size": [1, 1, 1], "mass": 2}]})"));
    Object& ball = p.object("Ball");
    p.seconds(0.5f);
    PhysicsBody* body = ball.get<PhysicsBody>();
    ASSERT_NE(body, nullptr);
    body->setKinematic(true);
    EXPECT_TRUE(body->isKinematic());
    const Vec3 frozen = ball.position();
    p.seconds(1);
    EXPECT_EQ(ball.position(), frozen);
    body->setKinematic(false);
    EXPECT_FALSE(body->isKinematic());
    p.seconds(0.5f);
    // From rest: half a second of free fall is g t² / 2 = 1.23 m, not more.
    EXPECT_NEAR(frozen.y - ball.position().y, 1.23f, 0.1f);
}

// Puts its object somewhere else when the screen starts, as a spawn point does for a car.
class Spawner : public Component {
public:
    void onStart() override {
        object().setPosition({5, 4, 0});
        object().setRotation(quatFromYawDegrees(30));
    }
};

TEST(PhysicsScene, ABodyFollowsItsObjectMovedByCode) {
    PhysicsFixture p;
    p.type<Spawner>("Spawner");
    p.start(screen(R"({"name": "Box", "position": [0, 10, 0],
                       "components": [{"type": "RigidBody", "size": [1, 1, 1], "mass": 1}, {"type": "Spawner"}]})"));
    p.seconds(2);
    Object& box = p.object("Box");
    EXPECT_NEAR(box.position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(yawDegrees(box.rotation()), 30.0f, 0.1f);

    // Lifted mid-fall and teleported: the fall starts again from rest.
    box.setPosition({5, 20, 0});
    p.seconds(0.5f);
    box.setPosition({5, 20, 0});
    ASSERT_TRUE(p.scene->teleport(box));
    EXPECT_EQ(*p.scene->physicsWorld().linearVelocity(box.get<PhysicsBody>()->bodyId()), Vec3(0));
    p.frames(1);
    EXPECT_GT(box.position().y, 19.9f);
}

TEST(PhysicsScene, SizeAndOffsetTakeTheObjectsScale) {
    PhysicsFixture p;
    // A 1 m crate scaled to 2 m with its shape lifted half a unit: its top at 2 m + 1 m.
    p.start(screen(R"(
        {"name": "Crate", "position": [0, 0, 0], "scale": [2, 2, 2],
         "components": [{"type": "RigidBody", "size": [1, 1, 1], "center": [0, 0.5, 0]}]},
        {"name": "Ball", "position": [0, 6, 0],
         "components": [{"type": "RigidBody", "shape": "sphere", "size": [1, 1, 1], "mass": 1}]})"));
    p.seconds(2);
    EXPECT_NEAR(p.object("Ball").position().y, 2.5f, 0.02f);
}

TEST(PhysicsScene, BodiesGoWithTheirObjects) {
    PhysicsFixture p;
    p.start(kDrop);
    EXPECT_EQ(p.scene->physicsWorld().bodyCount(), 3u);
    p.f.engine->world().destroy(p.object("Ball"));
    p.frames(1);
    EXPECT_EQ(p.scene->physicsWorld().bodyCount(), 2u);
    EXPECT_EQ(p.scene->bodyCount(), 2u);
}

} // namespace
} // namespace np
