#include "app/scenario/FrameTimeSteps.h"

#include <cmath>
#include <sstream>

#include "app/scenario/ScenarioPlayer.h"
#include "game/menus/Optimizer.h"

namespace np {

namespace {

constexpr double kFpsTolerance = 0.05;

std::string shown(double v) {
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

// The governor of the screen: the first live one, else any.
Optimizer* governor(Game& g) {
    Optimizer* found = nullptr;
    Optimizer* inactive = nullptr;
    g.engine().world().forEachObject([&](Object& o) {
        Optimizer* c = o.get<Optimizer>();
        if (!c || found) return;
        if (c->isActiveAndEnabled()) found = c;
        else if (!inactive) inactive = c;
    });
    return found ? found : inactive;
}

} // namespace

void addFrameTimeSteps(ScenarioPlayer& p) {
    p.addStep("frame-time", "n", [](StepContext& s) {
        const double seconds = s.number(0);
        if (!(seconds > 0)) return s.fail("frame-time: a frame takes more than 0 seconds");
        s.player.setFrameTime(float(seconds));
    });
    p.addStep("expect fps", "n", [](StepContext& s) {
        const double want = s.number(0);
        const Optimizer* o = governor(s.game());
        if (!o) return s.expect(false, "fps " + s.args[0].text, "no Optimizer on this screen");
        s.expect(std::abs(o->fps - want) <= kFpsTolerance, "fps " + s.args[0].text, "fps " + shown(o->fps));
    });
}

} // namespace np
