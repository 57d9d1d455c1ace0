#include "engine/render/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace np {

namespace {

class SteadyFrameClock : public FrameClock {
public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void sleepUntil(double seconds) override {
        const std::chrono::duration<double> at(seconds);
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(at)));
    }
};

} // namespace

FrameClock& realFrameClock() {
    static SteadyFrameClock clock;
    return clock;
}

FramePacer::FramePacer(int targetFps, FrameClock& clock) : clock_(clock) { setTargetFps(targetFps); }

void FramePacer::setTargetFps(int fps) { fps_ = std::max(fps, 0); }

double FramePacer::wait() {
    const double now = clock_.now();
    if (!started_) {
        started_ = true;
        last_ = now;
        deadline_ = now;
    }
    if (fps_ > 0) {
        const double period = 1.0 / fps_;
        deadline_ += period;
        if (deadline_ < now) ++late_;
        // Late by a whole slot or more (a stall): start afresh rather than rush. Less: the
        // next frame's shorter slot makes it up, so frames that straddle their slot still
        // keep the rate on average.
        if (deadline_ + period <= now) deadline_ = now;
        clock_.sleepUntil(deadline_);
    } else {
        deadline_ = now;
    }
    const double end = clock_.now();
    const double seconds = end - last_;
    last_ = end;
    return std::min(seconds, kMaxFrameSeconds);
}

} // namespace np
