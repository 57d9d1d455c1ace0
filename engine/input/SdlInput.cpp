/*
 * Feeds SDL's events into one InputState and one AppEvents. Each event, polled by update() or held
 * back by pictureShown(), goes through handle(), which sorts it by type; mouse and fingers meet in
 * fingerChange(), and the sources of Back in backChange(). A frame clears the edges, then takes
 * events, then eases the emulated tilt, which reads the keys and stick those events have just set.
 * The window size must be known before finger events come, as their positions are scaled by it.
 */
#include "engine/input/SdlInput.h"

#include "engine/input/Tilt.h"

#include <algorithm>
#include <cmath>

namespace np {
namespace {

// Stands in for the mouse among SDL's finger ids.
constexpr SDL_FingerID kMouseFinger = -1;

// SDL's axes run from -32768 to 32767, so the far negative end comes out just past -1 and is cut
// back.
float stick(Sint16 v) { return std::max(float(v) / 32767.0f, -1.0f); }

struct KeyName {
    SDL_Scancode code;
    Key key;
};
constexpr KeyName kKeys[] = {
    {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_LSHIFT, Key::Shift},  {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_Q, Key::Q},           {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_H, Key::H},           {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_F11, Key::F11},
};

struct PadButtonName {
    int sdl;
    GamepadButton button;
};
constexpr PadButtonName kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
};

void setButton(ButtonState& b, bool down) {
    if (down)
        b.press();
    else
        b.release();
}

} // namespace

// Takes only subsystems that are already up; the rest are passed over without an error.
// Controllers attached earlier are opened here, and a later added event for one of them finds it
// open and does nothing.
SdlInput::SdlInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) displayTurned(SDL_GetDisplayOrientation(0));
    if (SDL_WasInit(SDL_INIT_SENSOR)) {
        for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    }
}

SdlInput::~SdlInput() {
    for (SDL_GameController* c : controllers_)
        if (c) SDL_GameControllerClose(c);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

// Does not raise resized; only the window event does.
void SdlInput::setWindowSize(int width, int height) {
    app_.width = width;
    app_.height = height;
}

void SdlInput::update(float seconds) {
    beginFrame();
    beforePicture_ = true;
    // Older than what is still in SDL's queue, so they go first. beforePicture_ covers just this
    // loop and reaches the pointers through fingerChange().
    for (const SDL_Event& event : drawnOver_) handle(event);
    beforePicture_ = false;
    drawnOver_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    endFrame(seconds);
}

// Events are stored, not handled: edges raised now would be cleared by the next update() before
// the game saw them.
void SdlInput::pictureShown() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) drawnOver_.push_back(event);
}

void SdlInput::beginFrame() {
    state_.beginFrame();
    app_.beginFrame();
}

void SdlInput::endFrame(float seconds) { updateEmulatedTilt(state_, seconds); }

void SdlInput::displayTurned(int orientation) {
    // The accelerometer keeps the device's own axes: held the other way round, a lean to
    // the right of the screen reads as one to the left.
    if (orientation == SDL_ORIENTATION_LANDSCAPE) app_.landscapeFlipped = false;
    // Portrait or an unknown orientation matches neither test and keeps the last landscape's
    // value. A flipped display and a flipped sensor axis cancel out in updateTiltSign(), giving 1.
    if (orientation == SDL_ORIENTATION_LANDSCAPE_FLIPPED) app_.landscapeFlipped = true;
    updateTiltSign();
}

void SdlInput::background(bool behind) {
    // One trip to the back can bring several events, such as minimised and then focus lost; only
    // the first changes anything, so the flag is raised once. Going behind and returning within a
    // frame raises both flags, and inBackground holds the outcome.
    if (behind == app_.inBackground) return;
    app_.inBackground = behind;
    (behind ? app_.enteringBackground : app_.enteredForeground) = true;
}

// Each source owns a bit, and Back is let go when the last bit clears. Escape and the pad's B
// together make 2 + 4 = 6; releasing Escape leaves 4 and Back held, releasing B leaves 0. A
// release from a source that was not down is ignored.
void SdlInput::backChange(unsigned source, bool down) {
    if (down) {
        backSources_ |= source;
        state_.back.press();
    } else if (backSources_ & source) {
        backSources_ &= ~source;
        if (backSources_ == 0) state_.back.release();
    }
}

// Escape is both a key of its own and a source of Back, so it goes two ways; Android's back key is
// not in kKeys and moves only Back.
void SdlInput::keyChange(SDL_Scancode code, bool down) {
    if (code == SDL_SCANCODE_AC_BACK) backChange(BackKey, down);
    if (code == SDL_SCANCODE_ESCAPE) backChange(EscapeKey, down);
    for (const KeyName& k : kKeys)
        if (k.code == code) setButton(state_.key(k.key), down);
}

void SdlInput::padButtonChange(int sdlButton, bool down) {
    state_.gamepad.connected = true;
    if (sdlButton == SDL_CONTROLLER_BUTTON_B) backChange(PadB, down);
    if (sdlButton == SDL_CONTROLLER_BUTTON_BACK) backChange(PadBack, down);
    for (const PadButtonName& b : kPadButtons)
        if (b.sdl == sdlButton) setButton(state_.gamepad.button(b.button), down);
}

int SdlInput::fingerTaps(const SDL_TouchFingerEvent& e) {
    constexpr Uint32 kTapGapMs = 500;
    const float reach = 0.08f * float(std::max(1, std::min(app_.width, app_.height))); // about a fingertip
    const float x = e.x * float(app_.width), y = e.y * float(app_.height);
    if (e.type == SDL_FINGERUP) {
        taps_.liftAt = e.timestamp;
        taps_.x = x, taps_.y = y;
        taps_.lifted = taps_.last;
    } else if (e.type == SDL_FINGERDOWN) {
        // lifted is 0 until a first lift, which keeps the first press from matching the empty
        // record. The unsigned subtraction stays right when SDL's clock wraps.
        const bool again = taps_.lifted > 0 && e.timestamp - taps_.liftAt <= kTapGapMs &&
                           std::abs(x - taps_.x) <= reach && std::abs(y - taps_.y) <= reach;
        taps_.last = again ? taps_.lifted + 1 : 1;
        return taps_.last;
    }
    return 1;
}

void SdlInput::fingerChange(SDL_FingerID finger, float x, float y, Uint32 type, int taps) {
    int id = -1;
    // fingerOf_ keeps its entry after a lift, and a lifted pointer lives on until the next
    // beginFrame(), so only held pointers may match.
    for (std::size_t i = 0; i < InputState::kMaxPointers; ++i)
        if (const Pointer* p = state_.pointer(int(i)); p && p->held && fingerOf_[i] == finger)
            id = int(i);
    if (type == SDL_FINGERDOWN) {
        // If pointer 0 was lifted earlier in this frame its id is still in use, and a new touch
        // becomes pointer 1 when that is free.
        if (id < 0) id = state_.freePointerId();
        if (id >= int(InputState::kMaxPointers)) return; // every slot busy: extra fingers wait
        fingerOf_[std::size_t(id)] = finger;
        state_.pointerDown(id, x, y, taps, beforePicture_);
    } else if (id >= 0 && type == SDL_FINGERMOTION) {
        state_.pointerMove(id, x, y);
    } else if (id >= 0 && type == SDL_FINGERUP) {
        state_.pointerUp(id, x, y);
    }
}

void SdlInput::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Added events carry a device index but removed ones an instance id, so open pads are compared
    // by instance.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : controllers_)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance) return;
    for (SDL_GameController*& c : controllers_) {
        if (c) continue;
        c = SDL_GameControllerOpen(deviceIndex);
        if (c) state_.gamepad.connected = true;
        return;
    }
}

void SdlInput::closeController(SDL_JoystickID instance) {
    bool any = false;
    for (SDL_GameController*& c : controllers_) {
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance) {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
        any = any || c;
    }
    if (any) return;
    // The last pad went away: let go of everything it held, so nothing stays pressed.
    GamepadState& g = state_.gamepad;
    // release() rather than a reset, so the game sees the released edges this frame.
    for (ButtonState& b : g.buttons) b.release();
    backChange(PadB, false);
    backChange(PadBack, false);
    g.leftX = g.leftY = g.rightX = g.rightY = g.leftTrigger = g.rightTrigger = 0;
    g.connected = false;
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        app_.quitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) app_.quitRequested = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            app_.resized = true;
            setWindowSize(e.window.data1, e.window.data2);
        }
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            background(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            background(false);
        break;
    case SDL_DISPLAYEVENT:
        if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION) displayTurned(int(e.display.data1));
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        background(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        background(false);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!e.key.repeat) keyChange(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            fingerChange(kMouseFinger, float(e.button.x), float(e.button.y),
                         e.type == SDL_MOUSEBUTTONDOWN ? SDL_FINGERDOWN : SDL_FINGERUP, std::max<int>(e.button.clicks, 1));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            fingerChange(kMouseFinger, float(e.motion.x), float(e.motion.y), SDL_FINGERMOTION);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // fingerTaps() runs on lifts too, because it records them for the next press; only a press
        // uses its answer.
        fingerChange(e.tfinger.fingerId, e.tfinger.x * float(app_.width),
                     e.tfinger.y * float(app_.height), e.type, fingerTaps(e.tfinger));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        openController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButtonChange(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        GamepadState& g = state_.gamepad;
        g.connected = true;
        const float v = stick(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: g.leftX = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: g.leftY = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: g.rightX = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: g.rightY = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: g.leftTrigger = std::max(v, 0.0f); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: g.rightTrigger = std::max(v, 0.0f); break;
        default: break;
        }
        break;
    }
    case SDL_SENSORUPDATE:
        // Only accelerometers are opened, so every update is one.
        readAccelerometer(state_, {e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]}, tiltSign_);
        break;
    default:
        break;
    }
}

} // namespace np
