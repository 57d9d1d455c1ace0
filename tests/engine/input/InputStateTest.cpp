/*
 * Input state is driven by hand here, without a window or devices, and the tests check what a
 * frame of the game would read. beginFrame() opens a frame by dropping the edges and lifted
 * pointers of the one before, and presses, moves and releases then add to it. drive() folds keys
 * and gamepad into driving axes, and updateEmulatedTilt() eases the tilt toward keys or stick when
 * no sensor supplies it.
 */
#include "engine/input/DriveAxes.h"
#include "engine/input/InputState.h"
#include "engine/input/Tilt.h"

#include <gtest/gtest.h>

namespace {

using np::Key;
using np::GamepadButton;

TEST(ButtonEdges, PressedAndReleasedLastExactlyOneFrame) {
    // Each frame: what happens to the key during it, then what the game sees.
    struct Frame {
        const char* events; // 'd' down, 'u' up, in order
        bool held, pressed, released;
    } frames[] = {
        {"", false, false, false},
        {"d", true, true, false},
        {"", true, false, false},
        {"d", true, false, false},   // key repeat while held is no new press
        {"u", false, false, true},
        {"", false, false, false},
        {"u", false, false, false},  // a stray up is no release
        {"du", false, true, true},   // a tap inside one frame is still seen
        {"", false, false, false},
        {"dud", true, true, true},   // both edges of a quick double tap
    };
    // One state serves all rows, so each row starts from what the row before left held, and their
    // order matters.
    np::InputState s;
    int n = 0;
    for (const Frame& f : frames) {
        // Only the edges are cleared here; held carries over. In "dud" the first d sets held and
        // pressed, u clears held and sets released, and the second d sets held again, so all three
        // end up true.
        s.beginFrame();
        for (const char* c = f.events; *c; ++c) {
            if (*c == 'd') s.key(Key::Space).press();
            else s.key(Key::Space).release();
        }
        const np::ButtonState& b = s.key(Key::Space);
        EXPECT_EQ(b.held, f.held) << "frame " << n;
        EXPECT_EQ(b.pressed, f.pressed) << "frame " << n;
        EXPECT_EQ(b.released, f.released) << "frame " << n;
        ++n;
    }
}

TEST(Pointers, DownMoveUpThenGoneWithLowestFreeIds) {
    np::InputState s;
    EXPECT_EQ(s.freePointerId(), 0);
    s.pointerDown(0, 10, 20);
    // Id 0 is taken, so this pointer gets 1.
    s.pointerDown(s.freePointerId(), 300, 40);
    const np::Pointer* first = s.pointer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->down && first->held && !first->up);
    ASSERT_NE(s.pointer(1), nullptr);

    s.beginFrame();
    s.pointerMove(1, 310, 45);
    s.pointerUp(0, 12, 22);
    // The down edge lasted one frame, though the finger is still on the screen.
    EXPECT_FALSE(s.pointer(1)->down);
    EXPECT_EQ(s.pointer(1)->x, 310);
    EXPECT_TRUE(s.pointer(0)->up);
    EXPECT_FALSE(s.pointer(0)->held);
    EXPECT_EQ(s.pointer(0)->x, 12);
    // Pointer 0 is lifted and 1 is held, so the next free id is 2.
    EXPECT_EQ(s.freePointerId(), 2); // a lifted pointer keeps its id until the frame ends

    s.beginFrame();
    EXPECT_EQ(s.pointer(0), nullptr);
    EXPECT_EQ(s.freePointerId(), 0);
    s.pointerMove(0, 1, 1); // unknown ids are ignored
    s.pointerUp(7, 1, 1);
    EXPECT_EQ(s.pointer(0), nullptr);

    // A tap that starts and ends within one frame is seen for that frame.
    s.pointerDown(0, 5, 5);
    s.pointerUp(0, 5, 5);
    ASSERT_NE(s.pointer(0), nullptr);
    EXPECT_TRUE(s.pointer(0)->down && s.pointer(0)->up);
    s.beginFrame();
    EXPECT_EQ(s.pointer(0), nullptr);

    // Ids 0 to kMaxPointers - 1 fill the table. The press after them finds no room and is dropped,
    // so looking it up gives null.
    for (int i = 0; i < int(np::InputState::kMaxPointers) + 2; ++i) s.pointerDown(i, 0, 0);
    EXPECT_EQ(s.pointer(int(np::InputState::kMaxPointers)), nullptr);
}

TEST(DriveAxes, KeyboardAndGamepadTable) {
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;
        std::initializer_list<GamepadButton> buttons;
        // The expected values fit dead zones with the rest stretched back to 0..1: a stick at
        // 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and a trigger at 0.525 gives (0.525 - 0.05) /
        // 0.95 = 0.5. So right trigger 1 less left trigger 0.525 leaves a throttle of 0.5.
        float leftX, leftY, leftTrigger, rightTrigger;
        // Keys, d-pad and stick share the range -1 to 1: opposite keys cancel to 0, and a full
        // stick plus D still steers 1.
        float throttle, steering, brake;
        bool handbrake;
    } cases[] = {
        {"nothing", {}, {}, 0, 0, 0, 0, 0, 0, 0, false},
        {"up", {Key::Up}, {}, 0, 0, 0, 0, 1, 0, 0, false},
        {"w and up do not add past 1", {Key::W, Key::Up}, {}, 0, 0, 0, 0, 1, 0, 0, false},
        {"s reverses", {Key::S}, {}, 0, 0, 0, 0, -1, 0, 0, false},
        {"forward and back cancel", {Key::W, Key::Down}, {}, 0, 0, 0, 0, 0, 0, 0, false},
        {"a steers left", {Key::A}, {}, 0, 0, 0, 0, 0, -1, 0, false},
        {"right arrow steers right", {Key::Right}, {}, 0, 0, 0, 0, 0, 1, 0, false},
        {"space brakes", {Key::Space}, {}, 0, 0, 0, 0, 0, 0, 1, false},
        {"shift is the handbrake", {Key::Shift}, {}, 0, 0, 0, 0, 0, 0, 0, true},
        {"right trigger", {}, {}, 0, 0, 0, 1, 1, 0, 0, false},
        {"triggers subtract", {}, {}, 0, 0, 0.525f, 1, 0.5f, 0, 0, false},
        {"trigger rest noise", {}, {}, 0, 0, 0.04f, 0.03f, 0, 0, 0, false},
        {"stick inside dead zone", {}, {}, 0.1f, -0.14f, 0, 0, 0, 0, 0, false},
        {"stick half way", {}, {}, 0.575f, 0.575f, 0, 0, 0.5f, 0.5f, 0, false},
        {"stick full back and left", {}, {}, -1, -1, 0, 0, -1, -1, 0, false},
        {"stick plus key clamps", {Key::D}, {}, 1, 0, 0, 0, 0, 1, 0, false},
        {"d-pad", {}, {GamepadButton::DPadUp, GamepadButton::DPadLeft}, 0, 0, 0, 0, 1, -1, 0, false},
        {"pad x brakes, a handbrakes", {}, {GamepadButton::X, GamepadButton::A}, 0, 0, 0, 0, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        np::InputState s;
        for (Key k : c.keys) s.key(k).press();
        np::GamepadState& g = s.gamepad;
        // Without this the pad's values would be ignored, as the next test shows.
        g.connected = true;
        for (GamepadButton b : c.buttons) g.button(b).press();
        g.leftX = c.leftX;
        g.leftY = c.leftY;
        g.leftTrigger = c.leftTrigger;
        g.rightTrigger = c.rightTrigger;
        // The tilt is handed through unchanged in every case, whatever the other inputs do.
        s.tilt = 0.25f;
        const np::DriveAxes a = np::drive(s);
        EXPECT_NEAR(a.throttle, c.throttle, 1e-5f);
        EXPECT_NEAR(a.steering, c.steering, 1e-5f);
        EXPECT_EQ(a.brake, c.brake);
        EXPECT_EQ(a.handbrake, c.handbrake);
        EXPECT_EQ(a.tilt, 0.25f);
    }
}

TEST(DriveAxes, DisconnectedGamepadIsIgnored) {
    np::InputState s;
    // The values are set but connected is left false, so a stick that was pushed when the pad went
    // away cannot keep steering.
    s.gamepad.leftX = 1;
    s.gamepad.rightTrigger = 1;
    s.gamepad.button(GamepadButton::X).press();
    const np::DriveAxes a = np::drive(s);
    EXPECT_EQ(a.throttle, 0);
    EXPECT_EQ(a.steering, 0);
    EXPECT_EQ(a.brake, 0);
}

TEST(EmulatedTilt, EasesTowardKeysOrStickAndLeavesSensorAlone) {
    np::InputState s;
    s.key(Key::Q).press();
    float last = 0;
    for (int frame = 0; frame < 60; ++frame) {
        np::updateEmulatedTilt(s, 1.0f / 60);
        // Strictly less in every frame: the lean nears -1 but never arrives within these 60
        // frames, ending with under 1% still to go.
        ASSERT_LT(s.tilt, last); // leans steadily, no jump and no overshoot
        ASSERT_GE(s.tilt, -1.0f);
        last = s.tilt;
    }
    EXPECT_GT(s.tilt, -1.0f);
    EXPECT_LT(s.tilt, -0.99f);
    // A state of its own gives the size of the very first step without disturbing s.
    const float afterOneFrame = [] {
        np::InputState t;
        t.key(Key::E).press();
        np::updateEmulatedTilt(t, 1.0f / 60);
        return t.tilt;
    }();
    // One frame covers between 5% and 30% of the way, so the lean is neither stuck nor a jump.
    EXPECT_GT(afterOneFrame, 0.05f);
    EXPECT_LT(afterOneFrame, 0.3f);

    s.key(Key::Q).release();
    for (int frame = 0; frame < 60; ++frame) np::updateEmulatedTilt(s, 1.0f / 60);
    EXPECT_NEAR(s.tilt, 0.0f, 0.01f);

    s.gamepad.connected = true;
    s.gamepad.rightX = 1.0f;
    // A ten second step must land on 1. Adding speed times time would shoot far past it.
    np::updateEmulatedTilt(s, 10.0f);
    EXPECT_NEAR(s.tilt, 1.0f, 1e-4f);

    s.tiltSensor = true;
    s.tilt = -0.4f;
    // The stick is still fully to the right, so only the sensor flag keeps the tilt at -0.4.
    np::updateEmulatedTilt(s, 1.0f);
    EXPECT_EQ(s.tilt, -0.4f);
}

} // namespace
