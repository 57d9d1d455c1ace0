#pragma once
// Holds the frame loop to a target rate by sleeping out the rest of each frame, for displays
// that give no vblank (Xvfb, offscreen) or where the swap interval cannot be set, and tells
// the loop how long each frame really took, so game time keeps pace with the wall clock.
// Main thread only.

namespace np {

// Where the pacer reads the time and how it waits: the steady clock and a thread sleep in
// the game; a test hands in a clock of its own, so it does not hang on the machine's timing.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double now() = 0; // seconds, never going back
    // Returns at the given time or later (a real sleep may wake a little late).
    virtual void sleepUntil(double seconds) = 0;
};

// The steady clock and the calling thread's sleep.
FrameClock& realFrameClock();

class FramePacer {
public:
    // A frame longer than this (a breakpoint, a dragged window) counts as this long, so the
    // game never jumps far ahead in one step.
    static constexpr double kMaxFrameSeconds = 0.1;

    explicit FramePacer(int targetFps = 60, FrameClock& clock = realFrameClock());
    // Frames per second, at least 1; 0 or less means unpaced. The same rate again changes
    // nothing; another rate holds from the next frame's slot on.
    void setTargetFps(int fps);
    int targetFps() const { return fps_; }
    // Call once per frame after presenting: sleeps until this frame's slot ends and returns
    // the frame's time, the seconds since the previous call (at most kMaxFrameSeconds). The
    // slots follow each other on a fixed schedule, so a sleep that wakes late, or a frame
    // that ran a little past its slot, costs the next frame's sleep, not the rate; a frame
    // late by a whole slot or more starts a fresh schedule instead of rushing the next ones
    // to catch up.
    double wait();
    // Frames so far whose work outlasted their slot: what keeps a loop below its rate.
    long lateFrames() const { return late_; }

private:
    FrameClock& clock_;
    int fps_ = 60;
    double deadline_ = 0; // end of the current frame's slot
    double last_ = 0;     // when the previous wait returned
    bool started_ = false;
    long late_ = 0;
};

} // namespace np
