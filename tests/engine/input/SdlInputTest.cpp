// Pushes synthetic events through SDL's own queue and checks what SdlInput makes of them.
#include "engine/input/SdlInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

using np::Key;

// Events are pushed into SDL's queue by small helpers, frame() lets SdlInput drain it for one
// sixtieth of a second, and the tests then read the state or the app flags. What is pushed between
// two calls of frame() counts as one frame's input, handled in the order it was pushed. The queue
// belongs to the whole process, so each test starts by emptying it and with a fresh SdlInput. One
// test bypasses the queue and hands events over itself, because it needs times of its own.
class SdlEvents : public ::testing::Test {
protected:
    // Only the event subsystem is started, so no window or display is needed. It is shared by the
    // suite and shut down once after its last test.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    SdlEvents() {
        // Events left by an earlier test, or sent by SDL while starting, would otherwise turn up
        // in this test's first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Touches arrive as fractions of the window, so a size must be known before the first one;
        // 800 by 400 keeps the sums easy.
        input.setWindowSize(800, 400);
    }

    // SDL_PushEvent copies the event and returns 1 only when it was queued; 0 means a filter
    // dropped it. A failed assertion leaves just this helper, and the test itself runs on.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Only the scancode is filled in, so keys are recognised by their place on the keyboard and
    // not by the letter they produce.
    static void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        push(e);
    }
    // A which of 0 is an ordinary mouse. SDL_TOUCH_MOUSEID marks the mouse events SDL makes up
    // from touches.
    static void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button lay out their fields differently, so each
        // type must be written through its own member.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.clicks = clicks;
        }
        push(e);
    }
    // Positions run from 0 to 1 across the window, and the id can be any number the system likes.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static void padButton(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(b);
        push(e);
    }
    // The range is lopsided, -32768 to 32767, which is why the gamepad test tries both ends.
    static void padAxis(SDL_GameControllerAxis axis, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = Uint8(axis);
        e.caxis.value = v;
        push(e);
    }
    static void simple(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
    // All window events share one type and differ in window.event. The two numbers matter for a
    // size change, where they are the new width and height.
    static void window(Uint8 what, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = w;
        e.window.data2 = h;
        push(e);
    }

    void frame() { input.update(1.0f / 60); }
    const np::InputState& s() const { return input.state(); }

    np::SdlInput input;
};

TEST_F(SdlEvents, KeysPressOnceAndReleaseOnce) {
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_LEFT, true);
    key(SDL_SCANCODE_F1, true); // not a game key
    frame();
    EXPECT_TRUE(s().key(Key::W).pressed && s().key(Key::W).held);
    EXPECT_TRUE(s().key(Key::Left).pressed);
    frame();
    EXPECT_FALSE(s().key(Key::W).pressed);
    EXPECT_TRUE(s().key(Key::W).held);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_W;
    // W has been down since the first frame, so a repeat must leave it held without a new press.
    repeat.key.repeat = 1;
    push(repeat);
    key(SDL_SCANCODE_LEFT, false);
    frame();
    EXPECT_FALSE(s().key(Key::W).pressed);
    EXPECT_TRUE(s().key(Key::Left).released);
    frame();
    EXPECT_FALSE(s().key(Key::Left).released);
}

TEST_F(SdlEvents, BackComesFromEscapeAndroidBackAndPadButHeldWhileAnyIs) {
    key(SDL_SCANCODE_AC_BACK, true);
    frame();
    EXPECT_TRUE(s().back.pressed);
    key(SDL_SCANCODE_AC_BACK, false);
    frame();
    EXPECT_TRUE(s().back.released);

    key(SDL_SCANCODE_ESCAPE, true);
    // Two sources go down in the same frame and make one press of back between them.
    padButton(SDL_CONTROLLER_BUTTON_B, true);
    frame();
    EXPECT_TRUE(s().back.pressed);
    EXPECT_TRUE(s().key(Key::Escape).pressed);
    key(SDL_SCANCODE_ESCAPE, false);
    frame();
    EXPECT_TRUE(s().back.held); // the pad's B is still down
    EXPECT_FALSE(s().back.released);
    padButton(SDL_CONTROLLER_BUTTON_B, false);
    padButton(SDL_CONTROLLER_BUTTON_BACK, true);
    // B goes up while the pad's Back button is tapped within the same frame. At its end no source
    // is down, so back reads released and not held.
    padButton(SDL_CONTROLLER_BUTTON_BACK, false);
    frame();
    EXPECT_TRUE(s().back.released);
    EXPECT_FALSE(s().back.held);
}

TEST_F(SdlEvents, MouseIsPointerZeroAndTouchMadeMouseEventsAreIgnored) {
    mouse(SDL_MOUSEMOTION, 5, 5); // hovering makes no pointer
    frame();
    EXPECT_EQ(s().pointer(0), nullptr);

    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    frame();
    ASSERT_NE(s().pointer(0), nullptr);
    EXPECT_TRUE(s().pointer(0)->down);
    EXPECT_EQ(s().pointer(0)->x, 100);
    mouse(SDL_MOUSEMOTION, 120, 60);
    // This comes after the real motion and would win if it counted; the pointer staying at 120, 60
    // shows that it was skipped.
    mouse(SDL_MOUSEMOTION, 999, 999, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_FALSE(s().pointer(0)->down);
    EXPECT_EQ(s().pointer(0)->x, 120);
    EXPECT_EQ(s().pointer(0)->y, 60);
    mouse(SDL_MOUSEBUTTONUP, 125, 61);
    frame();
    EXPECT_TRUE(s().pointer(0)->up);
    frame();
    EXPECT_EQ(s().pointer(0), nullptr);

    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_EQ(s().pointer(0), nullptr);
}

TEST_F(SdlEvents, FingersGetSmallIdsAndWindowPixels) {
    // SDL's ids 9001 and 42 become 0 and 1 in order of arrival. The first lands at 0.5 * 800 = 400
    // and 0.25 * 400 = 100.
    finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f);
    frame();
    ASSERT_NE(s().pointer(0), nullptr);
    ASSERT_NE(s().pointer(1), nullptr);
    EXPECT_EQ(s().pointer(0)->x, 400);
    EXPECT_EQ(s().pointer(0)->y, 100);
    EXPECT_EQ(s().pointer(1)->x, 800);

    finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    finger(SDL_FINGERMOTION, 42, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 7, 0, 0); // id 0 is still taken this frame by the lifted finger
    frame();
    EXPECT_TRUE(s().pointer(0)->up);
    // Finger 42 keeps pointer 1 although pointer 0 was lifted: 0.25 * 800 = 200.
    EXPECT_EQ(s().pointer(1)->x, 200);
    ASSERT_NE(s().pointer(2), nullptr);
    EXPECT_TRUE(s().pointer(2)->down);
    finger(SDL_FINGERMOTION, 9001, 0.9f, 0.9f); // a lifted finger moves nothing
    frame();
    EXPECT_EQ(s().pointer(0), nullptr);

    // The new size already holds for the touch behind it in the same frame: 0.1 of 1000 by 500 is
    // 100, 50, where the old size would give 80, 40.
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f); // the freed id 0 again, in the new size
    frame();
    EXPECT_TRUE(input.app().resized);
    ASSERT_NE(s().pointer(0), nullptr);
    EXPECT_EQ(s().pointer(0)->x, 100);
    EXPECT_EQ(s().pointer(0)->y, 50);
}

TEST_F(SdlEvents, GamepadSticksTriggersAndButtons) {
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed up
    padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    padButton(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    const np::GamepadState& g = s().gamepad;
    // No event announced a new pad; its axis and button events are enough to count it as
    // connected.
    EXPECT_TRUE(g.connected);
    // Both ends of the lopsided range must give exactly 1: 32767 here, and -32768 on the other
    // axis, which is also turned round because SDL counts down as positive.
    EXPECT_EQ(g.leftX, 1.0f);
    EXPECT_EQ(g.leftY, 1.0f);
    // 16384 / 32767 is a hair over a half, hence the tolerance.
    EXPECT_NEAR(g.rightTrigger, 0.5f, 1e-4f);
    EXPECT_TRUE(g.button(np::GamepadButton::A).pressed);
    EXPECT_LT(s().tilt, 0.0f); // the right stick leans the emulated tilt

    // The last pad going away lets go of everything it held.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 0;
    push(removed);
    frame();
    // g is a reference into the live state, so it shows the new frame without being fetched again.
    EXPECT_FALSE(g.connected);
    EXPECT_TRUE(g.button(np::GamepadButton::A).released);
    EXPECT_EQ(g.leftX, 0.0f);
}

TEST_F(SdlEvents, AccelerometerSetsTilt) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    // The reading is in metres per second squared, so this is a quarter of gravity. It gives a
    // tilt of 0.5, which puts full tilt at half of gravity.
    e.sensor.data[1] = 0.25f * 9.80665f;
    push(e);
    frame();
    EXPECT_TRUE(s().tiltSensor);
    EXPECT_NEAR(s().tilt, 0.5f, 1e-5f);
    // A whole gravity would come to -2 on that scale and is cut to exactly -1.
    e.sensor.data[1] = -9.80665f;
    push(e);
    key(SDL_SCANCODE_E, true); // keys do not fight the sensor
    frame();
    EXPECT_EQ(s().tilt, -1.0f);
}

TEST_F(SdlEvents, TiltFollowsTheDisplayHeldEitherWayRound) {
    auto turn = [](SDL_DisplayOrientation o) {
        SDL_Event e{};
        e.type = SDL_DISPLAYEVENT;
        e.display.event = SDL_DISPLAYEVENT_ORIENTATION;
        e.display.data1 = o;
        push(e);
    };
    // The same physical lean is sent every time, so a change of sign can only come from the
    // display side or the axis setting.
    auto lean = [&] {
        SDL_Event e{};
        e.type = SDL_SENSORUPDATE;
        e.sensor.data[1] = 0.25f * 9.80665f;
        push(e);
        frame();
        return s().tilt;
    };
    struct Case {
        SDL_DisplayOrientation display;
        bool axisFlipped; // the device's own sensor reads the other way
        float tilt;
        bool flipped;
    };
    // The rows run in order on one input, and the portrait row depends on it: it keeps the flipped
    // side set by the row before. The tilt turns negative when just one of the two flips applies.
    // With both, in the fourth row, they cancel and it is 0.5 again.
    const Case cases[] = {
        {SDL_ORIENTATION_LANDSCAPE, false, 0.5f, false},
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, false, -0.5f, true},
        {SDL_ORIENTATION_PORTRAIT, false, -0.5f, true}, // says nothing of the landscape side
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, true, 0.5f, true},
        {SDL_ORIENTATION_LANDSCAPE, true, -0.5f, false},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure text, the last digit being the axis
        // flip.
        SCOPED_TRACE(int(c.display) * 10 + c.axisFlipped);
        input.setTiltFlipped(c.axisFlipped);
        turn(c.display);
        EXPECT_NEAR(lean(), c.tilt, 1e-5f);
        EXPECT_EQ(input.app().landscapeFlipped, c.flipped);
    }
}

TEST_F(SdlEvents, TheSystemOrTheWindowSendsTheGameBehindAndBack) {
    struct Case {
        const char* what;
        bool window; // a window event, or the system's own
        Uint32 behind, front;
    };
    const Case cases[] = {
        {"the phone's system", false, SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND},
        {"window minimised", true, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {"focus lost", true, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Window events are told apart by a Uint8 code inside one event type, while the system's
        // are event types of their own, so the two need different helpers.
        auto send = [&](Uint32 what) { c.window ? window(Uint8(what)) : simple(what); };
        send(c.behind);
        frame();
        EXPECT_TRUE(input.app().inBackground);
        EXPECT_TRUE(input.app().enteringBackground);
        send(c.behind); // a second word of the same: no new edge
        frame();
        EXPECT_TRUE(input.app().inBackground);
        EXPECT_FALSE(input.app().enteringBackground);
        // Each row ends in front again, so the next one can expect a fresh edge.
        send(c.front);
        frame();
        EXPECT_FALSE(input.app().inBackground);
        EXPECT_TRUE(input.app().enteredForeground);
    }
    // A phone says it several ways at once (minimised, focus lost, will enter background):
    // one edge each way.
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    simple(SDL_APP_WILLENTERBACKGROUND);
    frame();
    EXPECT_TRUE(input.app().inBackground);
    // The way back also comes as three reports in one frame, and they must leave no sign of a
    // second trip behind.
    simple(SDL_APP_DIDENTERFOREGROUND);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_FALSE(input.app().inBackground);
    EXPECT_TRUE(input.app().enteredForeground);
    EXPECT_FALSE(input.app().enteringBackground);
}

TEST_F(SdlEvents, AppFlags) {
    simple(SDL_APP_WILLENTERBACKGROUND);
    frame();
    EXPECT_TRUE(input.app().enteringBackground);
    EXPECT_FALSE(input.app().quitRequested);
    simple(SDL_APP_DIDENTERFOREGROUND);
    frame();
    // The background and foreground edges last one frame, unlike the quit request further down.
    EXPECT_FALSE(input.app().enteringBackground);
    EXPECT_TRUE(input.app().enteredForeground);
    window(SDL_WINDOWEVENT_CLOSE);
    frame();
    EXPECT_TRUE(input.app().quitRequested);
    frame();
    EXPECT_TRUE(input.app().quitRequested); // stays until the loop acts on it
    // setWindowSize() in the constructor set the width without counting as a resize.
    EXPECT_FALSE(input.app().resized);
    EXPECT_EQ(input.app().width, 800);
}

TEST_F(SdlEvents, PressesSayHowTheyBegan) {
    // The mouse: SDL's click count.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, 2);
    frame();
    EXPECT_EQ(s().pointer(0)->taps, 2);
    // pictureShown() has not been called yet, so nothing can have come before a picture.
    EXPECT_FALSE(s().pointer(0)->beforePicture);
    mouse(SDL_MOUSEBUTTONUP, 10, 10, 0, 2);
    frame();

    // Fingers: within half a second of the last lift and a fingertip of it, a tap counts on.
    struct Touch {
        const char* what;
        Uint32 type, at;
        float x, y;
        int taps; // of a touch down
    };
    // With a window 800 wide, the second tap comes 1200 - 1080 = 120 ms after the lift and 0.02 *
    // 800 = 16 pixels away, so it counts 2. The third comes after 240 ms and counts 3. At 2100 it
    // is 550 ms since the lift at 1550, over the half second, so the count starts again. The last
    // is only 150 ms late but 320 pixels off. The 0 on lifts is not checked.
    const Touch touches[] = {
        {"a first tap", SDL_FINGERDOWN, 1000, 0.5f, 0.5f, 1},   {"", SDL_FINGERUP, 1080, 0.5f, 0.5f, 0},
        {"a second, close by", SDL_FINGERDOWN, 1200, 0.52f, 0.5f, 2}, {"", SDL_FINGERUP, 1260, 0.52f, 0.5f, 0},
        {"a third", SDL_FINGERDOWN, 1500, 0.5f, 0.5f, 3},       {"", SDL_FINGERUP, 1550, 0.5f, 0.5f, 0},
        {"too late", SDL_FINGERDOWN, 2100, 0.5f, 0.5f, 1},      {"", SDL_FINGERUP, 2150, 0.5f, 0.5f, 0},
        {"too far", SDL_FINGERDOWN, 2300, 0.9f, 0.5f, 1},
    };
    for (const Touch& t : touches) {
        // These three calls take the place of frame(), because SDL_PushEvent stamps an event with
        // the current time and would overwrite the times of the table.
        input.beginFrame();
        SDL_Event e{};
        e.type = t.type;
        e.tfinger.timestamp = t.at;
        e.tfinger.fingerId = 5;
        e.tfinger.x = t.x;
        e.tfinger.y = t.y;
        input.handle(e);
        input.endFrame(1.0f / 60);
        if (t.type == SDL_FINGERDOWN) {
            EXPECT_EQ(s().pointer(0)->taps, t.taps) << t.what;
        }
    }
    // The last touch is still down; lifting it frees pointer 0 for the part below.
    finger(SDL_FINGERUP, 5, 0.9f, 0.5f);
    frame();

    // What came while a frame was drawn comes first in the next, as made before its picture.
    finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f);
    key(SDL_SCANCODE_W, true);
    // This is the dividing line: finger 6 and W were queued before it and finger 7 after it, and
    // all three are still delivered in the next frame.
    input.pictureShown();
    finger(SDL_FINGERDOWN, 7, 0.2f, 0.2f);
    frame();
    ASSERT_NE(s().pointer(0), nullptr);
    ASSERT_NE(s().pointer(1), nullptr);
    EXPECT_TRUE(s().pointer(0)->beforePicture);
    EXPECT_EQ(s().pointer(0)->x, 80);
    EXPECT_FALSE(s().pointer(1)->beforePicture);
    // Being picked up early must not cost the key its press edge.
    EXPECT_TRUE(s().key(Key::W).pressed);
}

TEST_F(SdlEvents, QuitEvent) {
    // The system's quit sets the same flag as closing the window.
    simple(SDL_QUIT);
    frame();
    EXPECT_TRUE(input.app().quitRequested);
}

} // namespace
