#pragma once
// What the player is doing this frame: back, keys, pointers (mouse and fingers), gamepad
// and tilt. Rebuilt each frame: beginFrame() clears the "this frame" edges, then events
// (from SdlInput, or set directly by a headless script) change it.
// No SDL here: the state is plain data so scripted runs and tests can build it by hand.
#include <array>
#include <cstddef>
#include <cstdint>

namespace np {

// The keys the game reads. Letters are by position on the keyboard (WASD stays WASD on
// any layout).
enum class Key : std::uint8_t {
    Up, Down, Left, Right,
    W, A, S, D,
    Space, Enter, Escape, Shift,
    Q, E, H, P,
    F11,
    Count
};

enum class GamepadButton : std::uint8_t {
    A, B, X, Y,
    Start, Back,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    LeftShoulder, RightShoulder,
    Count
};

// A button, key or the back action: held now, and the edges of this frame.
struct ButtonState {
    bool held = false;
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame

    void press() {
        if (!held) pressed = true;
        held = true;
    }
    void release() {
        if (held) released = true;
        held = false;
    }
};

// A finger, or the mouse's left button. Positions are in window pixels, origin top left.
struct Pointer {
    int id = -1;        // -1: this slot is free
    float x = 0, y = 0;
    bool down = false;  // touched down this frame
    bool up = false;    // lifted this frame (the pointer is gone next frame)
    bool held = false;  // touching now
    // How the touch began, so the UI can tell a press meant for the picture the player saw
    // from one on a screen that replaced it:
    int taps = 1;               // 2 for the second press of a double tap or click, and so on
    bool beforePicture = false; // came down before the picture now on screen was shown
};

struct GamepadState {
    bool connected = false;
    // Sticks -1..1 with right and up positive (SDL's stick y points down; it is flipped).
    float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    float leftTrigger = 0, rightTrigger = 0; // 0..1
    std::array<ButtonState, std::size_t(GamepadButton::Count)> buttons{};

    ButtonState& button(GamepadButton b) { return buttons[std::size_t(b)]; }
    const ButtonState& button(GamepadButton b) const { return buttons[std::size_t(b)]; }
};

struct InputState {
    static constexpr std::size_t kMaxPointers = 10;

    // Android's back key; Escape and the gamepad's B or Back on desktop.
    ButtonState back;
    std::array<ButtonState, std::size_t(Key::Count)> keys{};
    // Slots, not ids: look pointers up by id with pointer().
    std::array<Pointer, kMaxPointers> pointers{};
    GamepadState gamepad;
    float tilt = 0;          // -1..1, right positive
    bool tiltSensor = false; // tilt comes from an accelerometer, not from keys or stick

    ButtonState& key(Key k) { return keys[std::size_t(k)]; }
    const ButtonState& key(Key k) const { return keys[std::size_t(k)]; }

    // Clears this frame's edges and frees the pointers that were lifted last frame.
    void beginFrame();

    // The pointer with this id, or nullptr.
    const Pointer* pointer(int id) const;
    // The lowest id no pointer uses: a new touch takes it, so the first finger (or the
    // mouse on desktop) is pointer 0.
    int freePointerId() const;

    // Pointer events. Ignored when all slots are taken or the id is unknown (move, up).
    void pointerDown(int id, float x, float y, int taps = 1, bool beforePicture = false);
    void pointerMove(int id, float x, float y);
    void pointerUp(int id, float x, float y);

private:
    Pointer* find(int id);
};

} // namespace np
