// The player's car on a screen: scripted driving, triggers that name the car, freezing,
// the chase camera's choice of car, the on-screen controls and the steering-input mode,
// and that two runs of the same inputs end in the same state.
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/SteeringLooks.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWidgets.h"
#include "tests/engine/physics/PhysicsSceneFixture.h"

namespace np {
namespace {

using test::kGround;
using test::PhysicsFixture;
using Heard = std::vector<std::string>;

std::string screen(const std::string& objects) { return std::string(R"({"objects": [)") + kGround + ", " + objects + "]}"; }

const std::string kCar = R"({"name": "Car", "components": [{"type": "VehicleController", "preset": 0}, {"type": "Recorder"}]})";

// Restores the player's steering-input mode after each test.
struct ModeGuard {
    bool wheel = VehicleInputSettings::wheel, tilt = VehicleInputSettings::tilt;
    ~ModeGuard() {
        VehicleInputSettings::wheel = wheel;
        VehicleInputSettings::tilt = tilt;
    }
};

TEST(VehicleController, RestsOnTheFloorAtItsOriginAndDrivesWhereTheScriptSays) {
    struct Case {
        float throttle;
        float steering;
        float forward;   // sign of the z travelled
        float side;      // sign of the x travelled (right of +Z is -X)
    } cases[] = {{0.6f, 0.0f, 1, 0}, {-0.6f, 0.0f, -1, 0}, {0.6f, 1.0f, 1, -1}, {0.6f, -1.0f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "throttle " << c.throttle << " steering " << c.steering);
        PhysicsFixture p;
        p.start(screen(kCar));
        p.seconds(1);
        Object& car = p.object("Car");
        EXPECT_NEAR(car.position().y, 0.0f, 0.03f);
        EXPECT_NEAR(car.position().z, 0.0f, 0.01f);
        auto* ctl = car.get<VehicleController>();
        ctl->setScriptedInput(c.throttle, c.steering);
        p.seconds(2);
        EXPECT_GT(std::abs(ctl->speedKmh()), 5.0f);
        EXPECT_EQ(ctl->throttle(), c.throttle);
        const Vec3 at = car.position();
        EXPECT_GT(at.z * c.forward, 2.0f);
        if (c.side == 0) EXPECT_NEAR(at.x, 0.0f, 0.05f);
        else EXPECT_GT(at.x * c.side, 0.5f);
    }
}

TEST(VehicleController, TriggersItDrivesThroughNameTheCar) {
    PhysicsFixture p;
    p.start(screen(kCar + R"(, {"name": "Bay", "position": [0, 0.5, 12],
        "components": [{"type": "RigidBody", "size": [3, 1, 2], "trigger": true}, {"type": "Recorder"}]})"));
    p.object("Car").get<VehicleController>()->setScriptedInput(0.7f, 0.0f);
    p.seconds(6);
    EXPECT_EQ(p.heard("Bay"), (Heard{"enter Car", "exit Car"}));
    EXPECT_EQ(p.heard("Car"), (Heard{"contact Ground", "enter Bay", "exit Bay"}));
}

// The wheels are rays, yet what they stand on touches the car: a light plate on the road,
// shorter than the wheelbase, is touched once by the front wheels and once by the rear
// ones, and is not shoved about by them.
TEST(VehicleController, WhatItsWheelsStandOnTouchesTheCar) {
    PhysicsFixture p;
    p.start(screen(kCar + R"(, {"name": "Plate", "position": [0, 0.05, 8],
        "components": [{"type": "RigidBody", "size": [3, 0.1, 1.2], "mass": 2}, {"type": "Recorder"}]})"));
    p.seconds(0.5f);
    const Vec3 plate = p.object("Plate").position();
    p.object("Car").get<VehicleController>()->setScriptedInput(0.6f, 0.0f);
    p.seconds(6);
    ASSERT_GT(p.object("Car").position().z, 14.0f);
    EXPECT_EQ(p.heard("Car"), (Heard{"contact Ground", "contact Plate", "contact Plate"}));
    EXPECT_EQ(p.heard("Plate"), (Heard{"contact Ground", "contact Car", "contact Car"}));
    EXPECT_NEAR(glm::length(p.object("Plate").position() - plate), 0.0f, 0.01f);
}

TEST(VehicleController, FreezingHoldsTheCarAndReleasingLetsItDriveOn) {
    PhysicsFixture p;
    p.start(screen(kCar));
    Object& car = p.object("Car");
    auto* ctl = car.get<VehicleController>();
    ctl->setScriptedInput(0.8f, 0.0f);
    p.seconds(1.5f);
    PhysicsBody* body = car.get<PhysicsBody>();
    body->setKinematic(true);
    const Vec3 frozen = car.position();
    p.seconds(1);
    EXPECT_EQ(car.position(), frozen);
    EXPECT_EQ(ctl->speedKmh(), 0.0f);
    body->setKinematic(false);
    p.seconds(1.5f);
    EXPECT_GT(car.position().z, frozen.z + 2.0f);
}

TEST(VehicleController, TeleportPutsTheCarDownAtRest) {
    PhysicsFixture p;
    p.start(screen(kCar));
    Object& car = p.object("Car");
    car.get<VehicleController>()->setScriptedInput(1.0f, 0.5f);
    p.seconds(2);
    car.get<VehicleController>()->clearScriptedInput();
    car.setPosition({10, 0, -20});
    car.setRotation(quatFromYawDegrees(180));
    ASSERT_TRUE(p.scene->teleport(car));
    p.seconds(1);
    EXPECT_NEAR(car.position().x, 10.0f, 0.05f);
    EXPECT_NEAR(car.position().z, -20.0f, 0.05f);
    EXPECT_NEAR(std::abs(yawDegrees(car.rotation())), 180.0f, 0.5f);
    EXPECT_NEAR(car.get<VehicleController>()->speedKmh(), 0.0f, 0.1f);
}

// Four cars in a row and a camera that follows the one the record picks.
class CameraPick : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CameraPick, FollowsTheCarTheRecordNames) {
    const auto [stored, expected] = GetParam();   // stored -1: no record
    PhysicsFixture p;
    if (stored >= 0 || stored < -1) p.f.engine->records().setInt("SelectedCar", stored);
    std::string cars;
    for (int i = 0; i < 4; ++i)
        cars += R"({"name": "Car)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 5) + R"(, 0, 0]}, )";
    p.start(R"({"objects": [)" + cars + R"(
        {"name": "Rig", "components": [{"type": "FollowCamera", "CarsForCams": ["Car0", "Car1", "Car2", "Car3"],
                                         "targetRecord": "SelectedCar", "distance": 6, "height": 3}]}]})");
    auto* cam = p.object("Rig").get<FollowCamera>();
    EXPECT_EQ(cam->target(), &p.object("Car" + std::to_string(expected)));
    const bool outside = stored > 3 || stored < -1;
    EXPECT_EQ(p.f.log.captured().size(), outside ? 1u : 0u);
    p.frames(2);
    const Vec3 rig = p.object("Rig").position(), car = cam->target()->position();
    EXPECT_NEAR(rig.x, car.x, 1e-3f);
    EXPECT_NEAR(rig.y, car.y + 3.0f, 1e-3f);
    EXPECT_NEAR(rig.z, car.z - 6.0f, 1e-3f);
    // Looking at the car.
    const Vec3 look = p.object("Rig").rotation() * Vec3(0, 0, 1);
    EXPECT_GT(glm::dot(look, glm::normalize(car - rig)), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Records, CameraPick,
                         testing::Values(std::pair{-1, 0}, std::pair{0, 0}, std::pair{3, 3}, std::pair{7, 3},
                                         std::pair{-5, 0}));

TEST(FollowCamera, EasesTowardAMovingCar) {
    PhysicsFixture p;
    p.start(R"({"objects": [{"name": "Car"},
        {"name": "Rig", "components": [{"type": "FollowCamera", "CarsForCams": ["Car"], "stiffness": 4}]}]})");
    p.frames(1);
    const float startZ = p.object("Rig").position().z;
    p.object("Car").setPosition({0, 0, 10});
    p.frames(1);
    const float z = p.object("Rig").position().z;
    EXPECT_GT(z, startZ);
    EXPECT_LT(z, startZ + 10.0f * 0.2f);   // one 1/60 s frame closes about 6 % of the gap
    p.seconds(3);
    EXPECT_NEAR(p.object("Rig").position().z, 4.0f, 0.01f);
}

// The car with its on-screen controls: a wheel at the bottom left, pedals and steer
// buttons at the bottom right, on a 1280 x 720 canvas.
const std::string kCockpit = screen(kCar + R"(,
    {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Wheel", "components": [
            {"type": "UiElement", "anchorMin": [0, 1], "anchorMax": [0, 1], "position": [200, -200], "size": [240, 240]},
            {"type": "SteeringWheelWidget", "maxDegrees": 180}]},
        {"name": "Gas", "components": [
            {"type": "UiElement", "anchorMin": [1, 1], "anchorMax": [1, 1], "position": [-100, -150], "size": [120, 200]},
            {"type": "PedalWidget", "pedal": "throttle"}]},
        {"name": "Reverse", "components": [
            {"type": "UiElement", "anchorMin": [1, 1], "anchorMax": [1, 1], "position": [-260, -150], "size": [120, 200]},
            {"type": "PedalWidget", "pedal": "reverse", "vehicle": "Car"}]},
        {"name": "Left", "components": [
            {"type": "UiElement", "anchorMin": [0, 1], "anchorMax": [0, 1], "position": [500, -100], "size": [100, 100]},
            {"type": "SteerButtonWidget", "side": "left"}]}]})");

// Pointer events reach widgets after the frame's physics steps, and a 1/60 s frame does not
// always hold a 1/50 s step: three frames make sure a step has seen them.
void settle(PhysicsFixture& p) { p.frames(3); }

Vec2 centreOf(PhysicsFixture& p, const std::string& name) {
    p.f.engine->ui().layout();
    return p.object(name).get<UiElement>()->screenRect().centre();
}

// A finger on the top of the wheel's rim drags a quarter turn round to its right side:
// clockwise on screen. It stays down.
void quarterTurnRight(PhysicsFixture& p, int finger) {
    Ui& ui = p.f.engine->ui();
    const Vec2 c = centreOf(p, "Wheel");
    ui.pointerDown(finger, c + Vec2(0, -100));
    p.frames(1);
    ui.pointerMove(finger, c + Vec2(71, -71));
    p.frames(1);
    ui.pointerMove(finger, c + Vec2(100, 0));
}

TEST(VehicleWidgets, DraggingTheWheelClockwiseSteersRightAndItSpringsBack) {
    ModeGuard mode;
    VehicleInputSettings::wheel = true;
    PhysicsFixture p;
    p.start(kCockpit);
    Ui& ui = p.f.engine->ui();
    auto* wheel = p.object("Wheel").get<SteeringWheelWidget>();
    auto* car = p.object("Car").get<VehicleController>();
    const Vec2 c = centreOf(p, "Wheel");
    quarterTurnRight(p, 0);
    settle(p);
    EXPECT_NEAR(wheel->angle(), 0.5f, 1e-3f);
    EXPECT_NEAR(car->steering(), 0.5f, 1e-3f);
    EXPECT_NEAR(glm::degrees(glm::angle(p.object("Wheel").localRotation())), 90.0f, 0.1f);
    ui.pointerUp(0, c + Vec2(100, 0));
    p.seconds(0.5f);
    EXPECT_EQ(wheel->angle(), 0.0f);
    EXPECT_EQ(car->steering(), 0.0f);

    // The other way round turns left.
    ui.pointerDown(1, c + Vec2(0, -100));
    p.frames(1);
    ui.pointerMove(1, c + Vec2(-100, 0));
    settle(p);
    EXPECT_NEAR(car->steering(), -0.5f, 1e-3f);
}

TEST(VehicleWidgets, APedalDrivesWhileHeldAndAHiddenOneNever) {
    PhysicsFixture p;
    p.start(kCockpit);
    Ui& ui = p.f.engine->ui();
    auto* car = p.object("Car").get<VehicleController>();
    ui.pointerDown(0, centreOf(p, "Gas"));
    settle(p);
    EXPECT_EQ(car->throttle(), 1.0f);
    ui.pointerUp(0, centreOf(p, "Gas"));
    settle(p);
    EXPECT_EQ(car->throttle(), 0.0f);

    ui.pointerDown(1, centreOf(p, "Reverse"));
    settle(p);
    EXPECT_EQ(car->throttle(), -1.0f);
    // The overlay is hidden with the finger still down: the pedal lets go.
    p.object("Reverse").setActive(false);
    settle(p);
    EXPECT_EQ(car->throttle(), 0.0f);
    p.object("Reverse").setActive(true);
    settle(p);
    EXPECT_EQ(car->throttle(), 0.0f);
}

TEST(VehicleWidgets, TheModeDecidesWhichSteeringCounts) {
    struct Case {
        bool wheel, tilt;
        SteeringMode mode;
        float steering;   // wheel turned half right, left button held, phone leant full right
    } cases[] = {{true, false, SteeringMode::Wheel, 0.5f},
                 {true, true, SteeringMode::Wheel, 0.5f},
                 {false, true, SteeringMode::Tilt, 1.0f},
                 {false, false, SteeringMode::Buttons, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        ModeGuard mode;
        VehicleInputSettings::wheel = c.wheel;
        VehicleInputSettings::tilt = c.tilt;
        ASSERT_EQ(VehicleService::mode(), c.mode);
        PhysicsFixture p;
        p.start(kCockpit);
        quarterTurnRight(p, 0);
        p.f.engine->ui().pointerDown(1, centreOf(p, "Left"));
        p.input.tilt = 1.0f;
        settle(p);
        EXPECT_NEAR(p.object("Car").get<VehicleController>()->steering(), c.steering, 1e-3f);
    }
}

// The wheel shows how the car steers, whatever steers it: the arrow keys, a script, and the
// finger at once.
TEST(VehicleWidgets, TheWheelFollowsWhateverSteersTheCar) {
    ModeGuard mode;
    VehicleInputSettings::wheel = true;
    PhysicsFixture p;
    p.start(kCockpit);
    auto* wheel = p.object("Wheel").get<SteeringWheelWidget>();
    const auto shown = [&] { return glm::degrees(glm::roll(p.object("Wheel").localRotation())); };
    p.input.key(Key::Right).press();
    p.seconds(0.5f);
    EXPECT_NEAR(wheel->shownDegrees(), 180.0f, 0.01f);
    EXPECT_NEAR(std::abs(shown()), 180.0f, 0.1f) << "half a turn either way looks alike";
    p.input.key(Key::Right).release();
    p.seconds(0.5f);
    EXPECT_NEAR(wheel->shownDegrees(), 0.0f, 0.01f);
    p.object("Car").get<VehicleController>()->setScriptedInput(0, -0.5f);
    p.seconds(0.5f);
    EXPECT_NEAR(shown(), -90.0f, 0.1f);
    EXPECT_EQ(wheel->angle(), 0.0f) << "what it shows never steers";
}

// One steering widget with a look for each mode: the wheel it turns, a tilt gauge, a pair of
// left and right buttons. The mode in force decides which shows, and the widget takes a
// finger only as a wheel.
const std::string kSteering = screen(kCar + R"(,
    {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Steering", "components": [
            {"type": "UiElement", "anchorMin": [0, 1], "anchorMax": [0, 1], "position": [200, -200], "size": [300, 240]},
            {"type": "SteeringWheelWidget", "maxDegrees": 180, "wheel": "Look", "tiltGauge": "Gauge",
             "steerButtons": "Pair"}], "children": [
            {"name": "Look", "components": [{"type": "UiElement", "size": [230, 230]}, {"type": "Image"}]},
            {"name": "Gauge", "components": [{"type": "UiElement", "size": [230, 230]}, {"type": "Image"}]},
            {"name": "Pair", "components": [{"type": "UiElement", "size": [290, 130]}], "children": [
                {"name": "PairLeft", "components": [
                    {"type": "UiElement", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "size": [130, 130]},
                    {"type": "Image"}, {"type": "SteerButtonWidget", "side": "left"}]},
                {"name": "PairRight", "components": [
                    {"type": "UiElement", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "size": [130, 130]},
                    {"type": "Image"}, {"type": "SteerButtonWidget", "side": "right"}]}]}]}]})");

TEST(VehicleWidgets, TheSteeringWidgetShowsWhatTheModeNeeds) {
    struct Case {
        bool wheel, tilt;
        const char* shown;
        float steering;  // a finger on the left of the widget, dragged a quarter turn clockwise
    } cases[] = {{true, false, "Look", 0.5f}, {false, true, "Gauge", 0.0f}, {false, false, "Pair", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ModeGuard mode;
        VehicleInputSettings::wheel = c.wheel;
        VehicleInputSettings::tilt = c.tilt;
        PhysicsFixture p;
        p.start(kSteering);
        p.frames(1);
        for (const char* look : {"Look", "Gauge", "Pair"})
            EXPECT_EQ(p.object(look).activeSelf(), std::string(look) == c.shown) << look;
        Ui& ui = p.f.engine->ui();
        const Vec2 centre = centreOf(p, "Steering");
        ui.pointerDown(0, centre + Vec2(-100, 0));
        p.frames(1);
        ui.pointerMove(0, centre + Vec2(-71, -71));
        p.frames(1);
        ui.pointerMove(0, centre + Vec2(0, -100));
        settle(p);
        EXPECT_NEAR(p.object("Car").get<VehicleController>()->steering(), c.steering, 1e-3f);
    }
}

// The pedals and steer buttons light (their LitLook) while a finger holds them, and while
// the car gets what they give from the keys; a scheme's mark lights in its mode only.
TEST(VehicleWidgets, HeldControlsLightWhileHeldOrGivenAndTheModeMarkItsScheme) {
    ModeGuard mode;
    VehicleInputSettings::wheel = true;
    PhysicsFixture p;
    p.start(screen(kCar + R"(,
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Gas", "components": [
                {"type": "UiElement", "anchorMin": [1, 1], "anchorMax": [1, 1], "position": [-100, -150], "size": [120, 200]},
                {"type": "PedalWidget", "pedal": "throttle"}, {"type": "LitLook"}]},
            {"name": "Reverse", "components": [
                {"type": "UiElement", "anchorMin": [1, 1], "anchorMax": [1, 1], "position": [-260, -150], "size": [120, 200]},
                {"type": "PedalWidget", "pedal": "reverse"}, {"type": "LitLook"}]},
            {"name": "TiltMark", "components": [{"type": "UiElement"}, {"type": "SteeringModeMark", "mode": "tilt"},
                                               {"type": "LitLook"}]}]})"));
    const auto lit = [&](const char* name) { return p.object(name).get<LitLook>()->lit; };
    settle(p);
    EXPECT_FALSE(lit("Gas"));
    EXPECT_FALSE(lit("TiltMark"));
    p.f.engine->ui().pointerDown(0, centreOf(p, "Gas"));
    settle(p);
    EXPECT_TRUE(lit("Gas"));
    EXPECT_FALSE(lit("Reverse"));
    p.f.engine->ui().pointerUp(0, centreOf(p, "Gas"));
    p.input.key(Key::Down).press();
    settle(p);
    EXPECT_FALSE(lit("Gas"));
    EXPECT_TRUE(lit("Reverse")) << "reversing on the keys";
    VehicleInputSettings::wheel = false;
    VehicleInputSettings::tilt = true;
    p.frames(1);
    EXPECT_TRUE(lit("TiltMark"));
}

// The tilt gauge leans its phone as the phone leans, a quarter of g across is 14.5 degrees,
// and moves its marker as far as that steers: nothing inside the dead zone.
TEST(VehicleWidgets, TheTiltGaugeShowsThePhonesLeanAndTheSteeringItGives) {
    PhysicsFixture p;
    p.start(screen(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Gauge", "components": [{"type": "UiElement"},
            {"type": "TiltGauge", "phone": "Phone", "marker": "Knob", "reach": 100}], "children": [
            {"name": "Phone", "components": [{"type": "UiElement"}]},
            {"name": "Knob", "components": [{"type": "UiElement"}, {"type": "LitLook"}]}]}]})"));
    struct Case {
        float tilt, lean, knob;
        bool lit;
    } cases[] = {{0.0f, 0.0f, 0.0f, false}, {0.05f, 1.43f, 0.0f, false}, {0.5f, 14.48f, 45.65f, true},
                 {-1.0f, -30.0f, -100.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        p.input.tilt = c.tilt;
        p.frames(1);
        EXPECT_NEAR(glm::degrees(glm::roll(p.object("Phone").localRotation())), c.lean, 0.01f);
        EXPECT_NEAR(p.object("Knob").get<UiElement>()->position.x, c.knob, 0.01f);
        EXPECT_EQ(p.object("Knob").get<LitLook>()->lit, c.lit);
    }
}

TEST(VehicleController, TheSameInputsGiveTheSameRun) {
    auto run = [](std::uint64_t& hash, Vec3& at) {
        PhysicsFixture p;
        p.start(screen(kCar + R"(, {"name": "Crate", "position": [1.5, 0.5, 15],
            "components": [{"type": "RigidBody", "size": [1, 1, 1], "mass": 30}]})"));
        auto* car = p.object("Car").get<VehicleController>();
        car->setScriptedInput(0.9f, 0.1f);
        p.seconds(3);
        car->setScriptedInput(-0.5f, -0.6f);
        p.seconds(2);
        hash = p.scene->stateHash();
        at = p.object("Car").position();
    };
    std::uint64_t a = 0, b = 0;
    Vec3 atA, atB;
    run(a, atA);
    run(b, atB);
    EXPECT_EQ(a, b);
    EXPECT_EQ(atA, atB);
    EXPECT_GT(glm::length(atA), 5.0f);
}

} // namespace
} // namespace np
