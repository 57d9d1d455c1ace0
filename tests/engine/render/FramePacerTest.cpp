// Frame pacing: the rate the window's loop holds and the game time it hands the frames,
// on a scripted clock (work, late wake-ups) so the figures do not depend on this machine's
// load; one loose check on the real clock.
#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>

namespace np {
namespace {

// Time moves only when the loop works or sleeps. A sleep wakes up to `lateness` after its
// time, as a real one on a busy machine does, by a fixed pseudo-random sequence.
class ScriptedClock : public FrameClock {
public:
    double lateness = 0.0008;

    double now() override { return t_; }
    void sleepUntil(double seconds) override { t_ = std::max(t_, seconds) + lateness * noise(); }
    void work(double seconds) { t_ += seconds; }

private:
    double noise() { // 0..1
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return double(state_ >> 11) / double(1ull << 53);
    }
    double t_ = 1000.0;
    uint64_t state_ = 7;
};

struct LoopRun {
    long frames = 0;
    double real = 0, game = 0;
    double fps() const { return frames / real; }
};

// The window's loop: a frame's work, the target set when it changed, the pacer's wait
// giving the next frame its time. Stops after `seconds` of the clock's time.
LoopRun loop(FramePacer& pacer, ScriptedClock& clock, double seconds, const std::function<double(long)>& workOf,
         const std::function<int(long)>& targetOf, bool setEveryFrame = false) {
    LoopRun run;
    const double start = clock.now();
    while (clock.now() - start < seconds) {
        clock.work(workOf(run.frames));
        const int fps = targetOf(run.frames);
        if (setEveryFrame || fps != pacer.targetFps()) pacer.setTargetFps(fps);
        run.game += pacer.wait();
        ++run.frames;
    }
    run.real = clock.now() - start;
    return run;
}

TEST(FramePacerTest, HoldsSixtyFramesASecondWithGameTimeAtRealTime) {
    struct Case {
        double work;
        bool setEveryFrame; // as the window once did: the same rate again must cost nothing
    };
    for (const Case& c : {Case{0.005, false}, Case{0.010, false}, Case{0.005, true}, Case{0.010, true}}) {
        ScriptedClock clock;
        FramePacer pacer(60, clock);
        pacer.wait(); // the first frame's end starts the schedule
        // The work of each frame varies by up to a millisecond either way.
        const LoopRun run = loop(pacer, clock, 10.0, [&](long i) { return c.work + 0.001 * ((i * 7 % 5) - 2) / 2; },
                             [](long) { return 60; }, c.setEveryFrame);
        const std::string what = std::to_string(int(c.work * 1000)) + " ms of work" +
                                 (c.setEveryFrame ? ", the rate set every frame" : "");
        EXPECT_NEAR(run.fps(), 60.0, 0.6) << what;
        EXPECT_NEAR(run.game / run.real, 1.0, 0.01) << what;
    }
}

TEST(FramePacerTest, AFrameIsItsRealTimeCappedAndALateOneIsNotMadeUp) {
    ScriptedClock clock;
    clock.lateness = 0;
    FramePacer pacer(60, clock);
    pacer.wait();
    struct Step {
        const char* what;
        double work;
        double frame; // the time wait() reports for it
    };
    const Step steps[] = {
        {"a frame within its slot", 0.005, 1.0 / 60},
        {"a frame of 20 ms, a little past its slot", 0.020, 0.020},
        {"the frame after it: the rest of its own slot, making up the time", 0.005, 2.0 / 60 - 0.020},
        {"a frame of 40 ms, past a whole slot", 0.040, 0.040},
        {"the frame after it: a whole slot again, not rushed", 0.005, 1.0 / 60},
        {"a frame of half a second: capped", 0.5, FramePacer::kMaxFrameSeconds},
        {"a frame within its slot again", 0.005, 1.0 / 60},
    };
    for (const Step& s : steps) {
        clock.work(s.work);
        EXPECT_NEAR(pacer.wait(), s.frame, 1e-9) << s.what;
    }
    EXPECT_EQ(pacer.lateFrames(), 3) << "the three frames that outlasted their slot";
}

// Work that straddles the slot, as a software renderer's on a busy machine: most frames
// fit, one in four runs a few milliseconds over.
TEST(FramePacerTest, FramesThatSometimesRunOverStillHoldTheRateOnAverage) {
    ScriptedClock clock;
    FramePacer pacer(60, clock);
    pacer.wait();
    const LoopRun run = loop(pacer, clock, 10.0, [](long i) { return i % 4 == 3 ? 0.019 : 0.012; },
                             [](long) { return 60; });
    EXPECT_NEAR(run.fps(), 60.0, 0.6);
    EXPECT_NEAR(run.game / run.real, 1.0, 0.01);
    EXPECT_GT(pacer.lateFrames(), 100);
}

TEST(FramePacerTest, ANewRateHoldsFromTheNextFrameAndUnpacedDoesNotSleep) {
    ScriptedClock clock;
    FramePacer pacer(60, clock);
    pacer.wait();
    const auto work = [](long) { return 0.005; };
    LoopRun sixty = loop(pacer, clock, 2.0, work, [](long) { return 60; });
    LoopRun thirty = loop(pacer, clock, 2.0, work, [](long) { return 30; });
    EXPECT_NEAR(sixty.fps(), 60.0, 0.6);
    EXPECT_NEAR(thirty.fps(), 30.0, 0.6);
    EXPECT_NEAR(thirty.game / thirty.real, 1.0, 0.01);

    pacer.setTargetFps(0);
    clock.work(0.003);
    EXPECT_NEAR(pacer.wait(), 0.003, 1e-9) << "unpaced: the frame is its work alone";
    pacer.setTargetFps(60);
    clock.work(0.005);
    EXPECT_NEAR(pacer.wait(), 1.0 / 60, 0.001) << "paced again from the next frame";
}

TEST(FramePacerTest, OnTheRealClockFramesAreNeverEarlyAndAddUpToTheTimeTaken) {
    // Each slot starts where the last one ended, so six paced frames can never take less
    // than six periods however the machine schedules us; their times add up to the time
    // that passed (loose: the machine is shared).
    const auto start = std::chrono::steady_clock::now();
    FramePacer pacer(100);
    double game = 0;
    for (int i = 0; i < 6; ++i) game += pacer.wait();
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(real, 6 * 0.01);
    EXPECT_NEAR(game, real, 0.005);
    pacer.setTargetFps(0); // unpaced: returns at once, still reports the time
    EXPECT_GE(pacer.wait(), 0.0);
}

} // namespace
} // namespace np
