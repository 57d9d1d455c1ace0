/*
 * Table-driven checks of two pure pieces of steering logic. The first test sets the static flags
 * in VehicleInputSettings and reads back the mode they select. The second passes a mode and a set
 * of raw inputs straight to steeringValue, so it does not depend on those flags.
 */
#include "engine/vehicle/SteeringInput.h"

#include <gtest/gtest.h>

#include <limits>

namespace np {
namespace {

struct ModeCase {
    bool wheel;
    bool tilt;
    SteeringMode expected;
};

TEST(SteeringInput, TheWheelFlagWinsThenTiltThenButtons) {
    EXPECT_EQ(VehicleInputSettings::mode(), SteeringMode::Wheel);   // the default
    const ModeCase cases[] = {
        {true, false, SteeringMode::Wheel},
        {true, true, SteeringMode::Wheel},
        {false, true, SteeringMode::Tilt},
        {false, false, SteeringMode::Buttons},
    };
    for (const ModeCase& c : cases) {
        VehicleInputSettings::wheel = c.wheel;
        VehicleInputSettings::tilt = c.tilt;
        EXPECT_EQ(VehicleInputSettings::mode(), c.expected) << c.wheel << c.tilt;
    }
    // The flags are static and outlive the test, so they go back to the defaults checked on entry.
    // EXPECT_EQ does not return early, so a failed case still reaches these lines.
    VehicleInputSettings::wheel = true;
    VehicleInputSettings::tilt = false;
}

struct ValueCase {
    const char* name;
    SteeringMode mode;
    SteeringInput input;
    float expected;
};

TEST(SteeringInput, OnlyTheModesControlAndTheAxisSteer) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Expected values are right-positive in -1..1. The halfway tilt fits a dead zone of 0.08 with
    // the rest rescaled: (0.54 - 0.08) / (1 - 0.08) = 0.5. When the axis and the mode's control
    // both move, the one further from zero counts, sign kept: 0.3 against -0.6 gives -0.6.
    const ValueCase cases[] = {
        {"wheel", SteeringMode::Wheel, {.wheelAngle = -0.4f}, -0.4f},
        {"wheel past its stop", SteeringMode::Wheel, {.wheelAngle = 3.0f}, 1.0f},
        {"wheel ignores tilt and buttons", SteeringMode::Wheel, {.tilt = 1.0f, .rightButton = true}, 0.0f},
        {"tilt full lean", SteeringMode::Tilt, {.tilt = 1.0f}, 1.0f},
        {"tilt inside dead zone", SteeringMode::Tilt, {.tilt = -0.05f}, 0.0f},
        {"tilt halfway past dead zone", SteeringMode::Tilt, {.tilt = -0.54f}, -0.5f},
        {"tilt ignores the wheel", SteeringMode::Tilt, {.wheelAngle = 1.0f}, 0.0f},
        {"right button", SteeringMode::Buttons, {.rightButton = true}, 1.0f},
        {"left button", SteeringMode::Buttons, {.leftButton = true}, -1.0f},
        {"both buttons cancel", SteeringMode::Buttons, {.leftButton = true, .rightButton = true}, 0.0f},
        {"buttons ignore tilt", SteeringMode::Buttons, {.tilt = 1.0f}, 0.0f},
        {"axis in any mode", SteeringMode::Buttons, {.axis = -1.0f}, -1.0f},
        {"axis pushed further wins", SteeringMode::Wheel, {.wheelAngle = 0.3f, .axis = -0.6f}, -0.6f},
        {"mode control pushed further wins", SteeringMode::Wheel, {.wheelAngle = 0.8f, .axis = 0.5f}, 0.8f},
        {"never adds up", SteeringMode::Wheel, {.wheelAngle = 0.7f, .axis = 0.7f}, 0.7f},
        {"garbage reads as centred", SteeringMode::Tilt, {.tilt = nan, .axis = nan}, 0.0f},
    };
    for (const ValueCase& c : cases) {
        // A NaN result would fail here, since no comparison with NaN holds, so the garbage case
        // really needs a 0.
        EXPECT_NEAR(steeringValue(c.mode, c.input), c.expected, 1e-6f) << c.name;
    }
}

} // namespace
} // namespace np
