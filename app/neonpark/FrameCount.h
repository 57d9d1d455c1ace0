#pragma once
// Counts a window run's drawn frames against the wall clock and against game time, for the
// line the run ends with: how fast the window really ran, and whether game time kept pace.
// The first frame only starts the count: it carries the start-up (shaders, first screen).
#include <string>

namespace np {

class FrameClock;

class FrameCount {
public:
    explicit FrameCount(FrameClock& clock) : clock_(clock) {}
    // After each present, with the game time that frame advanced.
    void frame(double gameSeconds);
    // Game time of the counted frames.
    double gameSeconds() const { return game_; }
    // "window: 600 frames in 10.00 s (60.0 fps, 0 past their slot), game time 10.00 s
    // (100.0 % of real time)", given the frames whose work outlasted their slot.
    std::string summary(long lateFrames) const;

private:
    FrameClock& clock_;
    long frames_ = -1; // the first frame starts the count
    double start_ = 0, last_ = 0, game_ = 0;
};

} // namespace np
