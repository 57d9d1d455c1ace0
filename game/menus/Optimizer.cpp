/*
 * Waits in a task, then turns the measured frame rate into one quality change.
 */
#include "game/menus/Optimizer.h"

#include "engine/core/Context.h"
#include "engine/render/RenderSettings.h"
#include "engine/tasks/Delayed.h"

namespace np {

int Optimizer::qualityFor(float rate) {
    if (rate < 20) return 1;
    if (rate < 30) return 3;
    // This test must precede the one for 40: swapped, a rate of 60 would get level 4.
    if (rate >= 50) return 5;
    if (rate >= 40) return 4;
    return 0;
}

void Optimizer::onStart() { startTask(*this, chkfpsquality()); }

Task Optimizer::chkfpsquality() {
    co_await waitSeconds(kCheckDelay);
    chkquality();
}

void Optimizer::chkquality() {
    const int level = qualityFor(fps);
    if (level != 0) context().render->setQualityLevel(level);
}

} // namespace np
