#pragma once
// Holds the frame loop to a target rate by sleeping out the rest of each frame, for displays
// that give no vblank (Xvfb, offscreen) or where the swap interval cannot be set.
// Main thread only.
#include <chrono>

namespace np {

class FramePacer {
public:
    explicit FramePacer(int targetFps = 60) { setTargetFps(targetFps); }
    // Frames per second, at least 1; 0 or less means unpaced.
    void setTargetFps(int fps);
    int targetFps() const { return fps_; }
    // Call once per frame after presenting: sleeps until this frame's slot ends and returns
    // the seconds since the previous call. A frame that ran late starts a fresh schedule
    // instead of rushing the next ones to catch up.
    double wait();

private:
    using Clock = std::chrono::steady_clock;
    int fps_ = 60;
    Clock::time_point deadline_{};
    Clock::time_point last_{};
    bool started_ = false;
};

} // namespace np
