/*
 * Feeds the steering display from steeringValue() and mode(), which also decide how the car
 * steers, so the picture follows the same rules.
 */
#include "engine/vehicle/SteeringLooks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiElements.h"

namespace np {

float TiltGauge::leanDegrees(float tilt) {
    const float t = std::isfinite(tilt) ? std::clamp(tilt, -1.0f, 1.0f) : 0.0f;
    // Full tilt gives asin(0.5) = 30 degrees, and a tilt of 0.5 about 14.5.
    return glm::degrees(std::asin(0.5f * t));
}

void TiltGauge::onUpdate(float) {
    const float tilt = context().input->tilt;
    if (Object* p = phone.get()) p->setLocalRotation(glm::angleAxis(glm::radians(leanDegrees(tilt)), Vec3(0, 0, 1)));
    Object* m = marker.get();
    if (!m) return;
    SteeringInput in;
    in.tilt = tilt;
    const float steer = steeringValue(SteeringMode::Tilt, in);
    if (UiElement* e = m->get<UiElement>()) e->position.x = steer * reach;
    // An exact comparison works because the dead zone yields exactly 0.
    if (LitLook* look = m->get<LitLook>()) look->lit = steer != 0.0f;
}

void SteeringModeMark::onUiPass() {
    if (LitLook* look = object().get<LitLook>()) look->lit = VehicleInputSettings::mode() == mode;
}

} // namespace np
