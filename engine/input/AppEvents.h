#pragma once
// What the window and the system asked of the game, for the main loop to act on.
// SDL-free so a headless run can raise the same flags itself.
namespace np {

struct AppEvents {
    bool quitRequested = false;      // window closed or quit asked; stays set once raised
    bool enteringBackground = false; // this frame: save now, the app may be killed next
    bool enteredForeground = false;  // this frame
    // Behind, as the latest event left it: the system's will-enter-background or the window
    // minimised or its focus lost; in front again after did-enter-foreground, the window
    // restored or its focus gained.
    bool inBackground = false;
    bool resized = false;            // this frame; width and height hold the new size
    // The phone held in landscape the other way round (its top to the right), as the
    // display last said; false where it says nothing (a desktop).
    bool landscapeFlipped = false;
    int width = 0, height = 0;       // window size in pixels, latest known

    // Clears the "this frame" flags (quitRequested stays).
    void beginFrame() { enteringBackground = enteredForeground = resized = false; }
};

} // namespace np
