#include "engine/render/FramePacer.h"

#include <thread>

namespace np {

void FramePacer::setTargetFps(int fps) {
    fps_ = fps <= 0 ? 0 : fps;
    started_ = false;
}

double FramePacer::wait() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        deadline_ = now;
    }
    if (fps_ > 0) {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
        deadline_ += period;
        if (deadline_ < now) deadline_ = now;  // late: do not try to catch up
        std::this_thread::sleep_until(deadline_);
    }
    const Clock::time_point end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - last_).count();
    last_ = end;
    return seconds;
}

} // namespace np
