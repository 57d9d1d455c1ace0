#pragma once
// Turns SDL events into InputState and AppEvents. Main thread only, after SDL_Init.
// Each frame: update(seconds) clears the edges, drains SDL's event queue and eases the
// emulated tilt; or, to feed events by hand, beginFrame(), handle() each, endFrame().
//
// Pointers: the mouse's left button and each finger are pointers; each takes the lowest
// free id when it goes down, so on desktop the mouse is pointer 0. Touch-made mouse
// events are ignored (the finger is already a pointer). Finger positions arrive 0..1 and
// are scaled by the window size (set it, or let resize events keep it).
// Gamepads: any number may be attached; their sticks and buttons all feed the one
// GamepadState. Opens controllers as they arrive when the game-controller subsystem is up.
// Tilt: the first accelerometer, when the sensor subsystem is up (see readAccelerometer),
// read the other way round while the display is landscape flipped (SDL's display
// orientation, at start when video is up and on each change).
// How a touch began: the mouse's click count from SDL (2 for a double click); a finger's
// counted the same way, a touch within half a second and a fingertip of the last lift.
// pictureShown(), called right after a frame is presented, takes the events that came
// while that frame was drawn: the next update() hands them over first, their presses
// marked as made before that picture was on screen.
#include "engine/input/AppEvents.h"
#include "engine/input/InputState.h"

#include <SDL.h>

#include <array>
#include <vector>

namespace np {

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void update(float seconds);
    void pictureShown();

    void beginFrame();
    void handle(const SDL_Event& event);
    void endFrame(float seconds);

    const InputState& state() const { return state_; }
    const AppEvents& app() const { return app_; }

    void setWindowSize(int width, int height);
    // For a device whose sensor axis is flipped; a landscape held the other way round is
    // followed by itself, from the display's orientation.
    void setTiltFlipped(bool flipped) {
        axisFlipped_ = flipped;
        updateTiltSign();
    }

private:
    // Where a back press came from; back is held while any of them is.
    enum BackSource : unsigned { BackKey = 1, EscapeKey = 2, PadB = 4, PadBack = 8 };
    void backChange(unsigned source, bool down);
    void background(bool behind);
    void displayTurned(int sdlOrientation);
    void keyChange(SDL_Scancode code, bool down);
    void padButtonChange(int sdlButton, bool down);
    void fingerChange(SDL_FingerID finger, float x, float y, Uint32 type, int taps = 1);
    int fingerTaps(const SDL_TouchFingerEvent& e);
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID instance);

    InputState state_;
    AppEvents app_;
    unsigned backSources_ = 0;
    void updateTiltSign() { tiltSign_ = axisFlipped_ != app_.landscapeFlipped ? -1.0f : 1.0f; }
    bool axisFlipped_ = false;
    float tiltSign_ = 1.0f;
    // SDL's id of the finger behind each held pointer id (the mouse has its own marker).
    std::array<SDL_FingerID, InputState::kMaxPointers> fingerOf_{};
    std::array<SDL_GameController*, 4> controllers_{};
    SDL_Sensor* accelerometer_ = nullptr;
    std::vector<SDL_Event> drawnOver_; // events that came while the last picture was drawn
    bool beforePicture_ = false;       // handling those now
    struct Taps {
        int last = 0;     // the count of the last touch
        int lifted = 0;   // the count of the last touch to lift (0: none yet), ...
        Uint32 liftAt = 0; // ... when (SDL ticks) and where
        float x = 0, y = 0;
    } taps_;
};

} // namespace np
