#include "engine/vehicle/VehicleWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleService.h"

namespace np {

bool VehicleWidget::drives(const VehicleController& car) const {
    if (vehicle.id()) return vehicle.is(car.object());
    return context().vehicles->first() == &car;
}

void VehicleWidget::onEnable() {
    context().vehicles->add(*this);
}

void VehicleWidget::onDisable() {
    context().vehicles->remove(*this);
    letGo();
}

void SteeringWheelWidget::addTo(WidgetInput& input) const {
    const float a = std::clamp(angle(), -1.0f, 1.0f);
    if (std::abs(a) > std::abs(input.wheel)) input.wheel = a;
}

Vec2 SteeringWheelWidget::centre(Vec2 fallback) const {
    const UiElement* e = object().get<UiElement>();
    return e ? e->screenRect().centre() : fallback;
}

void SteeringWheelWidget::onPointerDown(int pointer, Vec2 at) {
    if (finger_ >= 0) return;   // one hand on the wheel
    finger_ = pointer;
    const Vec2 d = at - centre(at);
    lastFinger_ = std::atan2(d.y, d.x);
}

void SteeringWheelWidget::onPointerDrag(int pointer, Vec2 at) {
    if (pointer != finger_) return;
    const Vec2 d = at - centre(at);
    // Right over the hub the direction means nothing.
    if (glm::dot(d, d) < 4.0f) return;
    const float now = std::atan2(d.y, d.x);
    float step = now - lastFinger_;
    const float pi = glm::pi<float>();
    if (step > pi) step -= 2.0f * pi;
    if (step < -pi) step += 2.0f * pi;
    lastFinger_ = now;
    // Screen y points down, so a growing angle is a clockwise turn: to the right.
    turn_ = std::clamp(turn_ + glm::degrees(step), -maxDegrees, maxDegrees);
}

void SteeringWheelWidget::onPointerUp(int pointer, Vec2, bool) {
    if (pointer == finger_) finger_ = -1;
}

void SteeringWheelWidget::onUpdate(float dt) {
    if (finger_ < 0 && turn_ != 0.0f) {
        const float back = returnTime > 0.0f ? maxDegrees / returnTime * dt : std::abs(turn_);
        turn_ = turn_ > 0.0f ? std::max(turn_ - back, 0.0f) : std::min(turn_ + back, 0.0f);
    }
    object().setLocalRotation(glm::angleAxis(glm::radians(turn_), Vec3(0, 0, 1)));
}

void PedalWidget::addTo(WidgetInput& input) const {
    if (!held()) return;
    switch (pedal) {
    case PedalKind::Throttle: input.throttle = true; break;
    case PedalKind::Brake: input.brake = true; break;
    case PedalKind::Reverse: input.reverse = true; break;
    }
}

void SteerButtonWidget::addTo(WidgetInput& input) const {
    if (!held()) return;
    (side == SteerSide::Left ? input.left : input.right) = true;
}

} // namespace np
