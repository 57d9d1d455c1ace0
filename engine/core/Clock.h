#pragma once
// Game time: seconds since the run began, advanced once per frame by the frame's duration
// (a fixed 1/60 s in headless runs, measured and capped on a real screen).
#include <cstdint>

namespace np {

class GameClock {
public:
    double now() const { return now_; }
    float frameDelta() const { return delta_; }
    uint64_t frameCount() const { return frames_; }
    void advance(float dt) {
        delta_ = dt;
        now_ += dt;
        ++frames_;
    }

private:
    double now_ = 0;
    float delta_ = 0;
    uint64_t frames_ = 0;
};

} // namespace np
