/*
 * Stands between the controls and a Vehicle. On a fixed step gather() turns keys, tilt and
 * on-screen widgets, or a scripted input, into one VehicleInput, which drives the car and then
 * sets the engine hum. The vehicle exists from makeBody to dropBody; outside that span the step
 * does nothing. Positions passed in mark the ground under the car, so the ride height lifts them
 * to the centre of the chassis box that Vehicle expects.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/EngineSound.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/input/DriveAxes.h"
#include "engine/vehicle/SteeringInput.h"
#include "engine/vehicle/VehicleService.h"
#include "engine/vehicle/VehicleWidgets.h"

namespace np {

namespace {
constexpr float kG = 9.81f;
// How much of the hum the pedal gives on its own; speed gives the rest, so a car held
// against a wall still revs and a rolling car with the pedal up still sounds alive.
constexpr float kPedalShare = 0.35f;

float clean(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
} // namespace

void VehicleController::setScriptedInput(float throttle, float steering) {
    VehicleInput in;
    in.throttle = clean(throttle);
    in.steering = clean(steering);
    scripted_ = in;
}

void VehicleController::onEnable() {
    context().vehicles->add(*this);
}

void VehicleController::onDisable() {
    context().vehicles->remove(*this);
}

float VehicleController::rideHeight() const { return rideHeightOf(vehicle_ ? vehicle_->def() : vehiclePreset(preset)); }

float VehicleController::rideHeightOf(const VehicleDef& d) {
    // Resting on its springs: each carries a quarter of the car, sagging g / (4k).
    const float sag = std::min(kG / (4.0f * d.suspensionStiffness), d.suspensionTravel);
    // Ground to hub is the wheel radius, hub to mount the sagged spring, and the box centre lies
    // wheelMountHeight below the mount. A stiffness of 20 sags 9.81 / 80, about 0.12 m, if the
    // travel allows it.
    return d.wheelRadius + d.suspensionRestLength - sag - d.wheelMountHeight;
}

BodyId VehicleController::makeBody(PhysicsWorld& world, Vec3 position, Quat rotation, Vec3) {
    const VehicleDef def = vehiclePreset(preset);
    const float lift = rideHeightOf(def);
    const Vec3 boxCentre = position + rotation * Vec3(0, lift, 0);
    vehicle_ = std::make_unique<Vehicle>(world, def, BodyPose{boxCentre, rotation}, object().id().packed());
    // The body's origin is the car's centre of mass.
    offset_ = Vec3(0, lift, 0) + def.centreOfMassOffset;
    fixed_ = false;
    return vehicle_->body();
}

void VehicleController::dropBody(PhysicsWorld&) { vehicle_.reset(); }

void VehicleController::placeBody(PhysicsWorld&, Vec3 position, Quat rotation) {
    if (!vehicle_) return;
    const Quat r = glm::normalize(rotation);
    vehicle_->teleport({position + r * Vec3(0, rideHeight(), 0), r});
}

VehicleInput VehicleController::gather() const {
    // A scripted input replaces the player's controls entirely and stays in force from step to
    // step, since reading it does not clear it.
    if (scripted_) return *scripted_;
    const Context& ctx = context();
    const DriveAxes keys = drive(*ctx.input);

    WidgetInput w;
    for (const VehicleWidget* widget : ctx.vehicles->widgets())
        if (widget->drives(*this)) widget->addTo(w);

    SteeringInput steer;
    steer.wheelAngle = w.wheel;
    steer.tilt = keys.tilt;
    steer.leftButton = w.left;
    steer.rightButton = w.right;
    steer.axis = keys.steering;

    VehicleInput in;
    in.steering = steeringValue(VehicleInputSettings::mode(), steer);
    const float pedal = (w.throttle ? 1.0f : 0.0f) - (w.reverse ? 1.0f : 0.0f);
    // The control pushed further wins; a tie goes to the widgets, whose two pedals cancel to 0
    // when held together.
    in.throttle = std::abs(keys.throttle) > std::abs(pedal) ? keys.throttle : pedal;
    in.brake = std::max(keys.brake, w.brake ? 1.0f : 0.0f);
    in.handbrake = keys.handbrake;
    return in;
}

void VehicleController::onFixedUpdate(float) {
    if (!vehicle_) return;
    // Kept beyond this call because engineLevel() reads its throttle when the hum is updated
    // below.
    applied_ = gather();
    vehicle_->setInput(applied_);
    vehicle_->fixedUpdate();
    updateEngineSound();
}

float VehicleController::engineLevel() const {
    if (!vehicle_ || isKinematic()) return 0.0f;
    const VehicleDef& d = vehicle_->def();
    const float speed = vehicle_->speedKmh();
    const float top = speed >= 0 ? d.topSpeedForward : d.topSpeedReverse;
    const float bySpeed = top > 0 ? std::abs(speed) / top : 0.0f;
    // Full pedal against a wall gives 0.35; half of top speed with the pedal up gives 0.65 * 0.5 =
    // 0.325.
    const float level = kPedalShare * std::abs(applied_.throttle) + (1.0f - kPedalShare) * bySpeed;
    return std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
}

void VehicleController::updateEngineSound() {
    if (auto* sound = object().get<EngineSound>()) sound->setLevel(engineLevel());
}

} // namespace np
