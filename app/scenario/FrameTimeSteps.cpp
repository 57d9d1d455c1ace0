/*
 * Registers one step that changes the duration the player gives each frame and one that checks the
 * rate an Optimizer component worked out. They meet only through the running game, so frames have
 * to run between them before a new duration can show in the measured rate.
 */
#include "app/scenario/FrameTimeSteps.h"

#include <cmath>
#include <sstream>

#include "app/scenario/ScenarioNames.h"
#include "app/scenario/ScenarioPlayer.h"
#include "game/menus/Optimizer.h"

namespace np {

namespace {

// With 60 wanted, 59.96 passes and 60.06 fails.
constexpr double kFpsTolerance = 0.05;

std::string shown(double v) {
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

} // namespace

void addFrameTimeSteps(ScenarioPlayer& p) {
    p.addStep("frame-time", "n", [](StepContext& s) {
        const double seconds = s.number(0);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // durations.
        if (!(seconds > 0)) return s.fail("frame-time: a frame takes more than 0 seconds");
        s.player.setFrameTime(float(seconds));
    });
    p.addStep("expect fps", "n", [](StepContext& s) {
        const double want = s.number(0);
        // The cast relies on firstComponent matching the type name exactly. It may return an
        // inactive Optimizer when no active one exists.
        const auto* o = static_cast<const Optimizer*>(firstComponent(s.game(), "Optimizer"));
        if (!o) return s.expect(false, "fps " + s.args[0].text, "no Optimizer on this screen");
        s.expect(std::abs(o->fps - want) <= kFpsTolerance, "fps " + s.args[0].text, "fps " + shown(o->fps));
    });
}

} // namespace np
