/*
 * Turns fingers on the on-screen controls into a WidgetInput and shows on the same controls what
 * the car is doing. Pointer calls only record state, the finger's number and the wheel's turn,
 * which addTo later merges into the input. onUpdate works the other way, reading the car's applied
 * values to turn the wheel picture and light the held controls.
 */
#include "engine/vehicle/VehicleWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleService.h"

namespace np {

namespace {
// How much of a pedal or of the steering counts as the car getting it.
constexpr float kEngaged = 0.05f;
} // namespace

// A set field never falls back to the first car: if the named car is not live, the widget drives
// nothing.
bool VehicleWidget::drives(const VehicleController& car) const {
    if (vehicle.id()) return vehicle.is(car.object());
    return context().vehicles->first() == &car;
}

const VehicleController* VehicleWidget::car() const {
    for (const VehicleController* c : context().vehicles->controllers())
        if (drives(*c)) return c;
    return nullptr;
}

void VehicleWidget::onEnable() {
    context().vehicles->add(*this);
}

void VehicleWidget::onDisable() {
    context().vehicles->remove(*this);
    letGo();
}

bool SteeringWheelWidget::acceptsPointer() const { return VehicleService::mode() == SteeringMode::Wheel; }

// Compares sizes, not signs: with -0.6 already in the input, a wheel at 0.4 changes nothing. The
// turn still counts while it springs back after release.
void SteeringWheelWidget::addTo(WidgetInput& input) const {
    const float a = std::clamp(angle(), -1.0f, 1.0f);
    if (std::abs(a) > std::abs(input.wheel)) input.wheel = a;
}

// Without a UiElement the caller gets its own point back, so the offset is zero and drags are
// ignored.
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
    // The angle jumps where atan2 wraps: from 3.1 to -3.1 rad the raw step is -6.2, and adding a
    // full turn gives the true 0.08.
    if (step > pi) step -= 2.0f * pi;
    if (step < -pi) step += 2.0f * pi;
    // Stored before the clamp, so turning back from full lock takes effect at once, however far
    // the finger went past it.
    lastFinger_ = now;
    // Screen y points down, so a growing angle is a clockwise turn: to the right.
    turn_ = std::clamp(turn_ + glm::degrees(step), -maxDegrees, maxDegrees);
}

void SteeringWheelWidget::onPointerUp(int pointer, Vec2, bool) {
    if (pointer == finger_) finger_ = -1;
}

void SteeringWheelWidget::showMode(SteeringMode mode) {
    // The widget's own object stays active, since its onUpdate is what switches the parts.
    if (wheel.id() && !wheel.is(object())) wheel.setActive(mode == SteeringMode::Wheel);
    if (tiltGauge.id()) tiltGauge.setActive(mode == SteeringMode::Tilt);
    if (steerButtons.id()) steerButtons.setActive(mode == SteeringMode::Buttons);
}

void SteeringWheelWidget::onUpdate(float dt) {
    const SteeringMode mode = VehicleService::mode();
    showMode(mode);
    if (mode != SteeringMode::Wheel) letGo();   // no wheel to hold
    // Degrees for this update: 180 over 0.25 s at dt 0.02 is 14.4. A returnTime of zero snaps at
    // once.
    const float pace = returnTime > 0.0f ? maxDegrees / returnTime * dt : 1e9f;
    if (finger_ < 0 && turn_ != 0.0f)
        turn_ = turn_ > 0.0f ? std::max(turn_ - pace, 0.0f) : std::min(turn_ + pace, 0.0f);
    if (held()) {
        shown_ = turn_;
    } else {
        const VehicleController* c = car();
        const float target = c ? std::clamp(c->steering(), -1.0f, 1.0f) * maxDegrees : turn_;
        shown_ = target > shown_ ? std::min(shown_ + pace, target) : std::max(shown_ - pace, target);
    }
    Object* picture = wheel.id() ? wheel.get() : &object();
    if (picture) picture->setLocalRotation(glm::angleAxis(glm::radians(shown_), Vec3(0, 0, 1)));
}

void HeldWidget::onUpdate(float) {
    LitLook* look = object().get<LitLook>();
    if (!look) return;
    const VehicleController* c = car();
    look->lit = held() || (c && engaged(*c));
}

void PedalWidget::addTo(WidgetInput& input) const {
    if (!held()) return;
    switch (pedal) {
    case PedalKind::Throttle: input.throttle = true; break;
    case PedalKind::Brake: input.brake = true; break;
    case PedalKind::Reverse: input.reverse = true; break;
    }
}

bool PedalWidget::engaged(const VehicleController& car) const {
    switch (pedal) {
    case PedalKind::Throttle: return car.throttle() > kEngaged;
    case PedalKind::Brake: return car.brake() > kEngaged;
    // Reverse is negative throttle, so this pedal and the throttle pedal are never both engaged.
    case PedalKind::Reverse: return car.throttle() < -kEngaged;
    }
    return false;
}

void SteerButtonWidget::addTo(WidgetInput& input) const {
    if (!held()) return;
    (side == SteerSide::Left ? input.left : input.right) = true;
}

bool SteerButtonWidget::engaged(const VehicleController& car) const {
    return side == SteerSide::Left ? car.steering() < -kEngaged : car.steering() > kEngaged;
}

} // namespace np
