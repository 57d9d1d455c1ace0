#pragma once
// The player's car as a component: a Vehicle of one of the ten presets whose chassis body
// reports the car's object to triggers. The object's origin is the ground point under the
// middle of the car as it rests on its springs, so a car placed at y = 0 stands on a
// floor at y = 0.
//
// Each fixed step it reads the controls: steering from the current steering-input mode
// (the on-screen wheel, the phone's tilt or the left / right buttons), besides keyboard and
// gamepad; pedal and brake from the on-screen pedals, keyboard and gamepad. A scenario or a
// game script can take over with setScriptedInput until it clears it. setKinematic(true)
// freezes the car where it stands (pause, failure, level complete).
//
// An EngineSound on the car's object hears how hard the motor works each step: idle while
// standing or frozen, rising with the pedal and with speed toward the car's top speed.
#include <memory>
#include <optional>

#include "engine/physics/PhysicsBody.h"
#include "engine/vehicle/Vehicle.h"

namespace np {

class VehicleController : public PhysicsBody {
public:
    int32_t preset = 0;   // 0..9, see vehiclePreset

    // Throttle -1..1 (negative reverses) and steering -1..1 (positive right) replace the
    // player's controls until clearScriptedInput().
    void setScriptedInput(float throttle, float steering);
    void clearScriptedInput() { scripted_.reset(); }
    bool scripted() const { return scripted_.has_value(); }

    // For the engine hum and the speedometer.
    float speedKmh() const { return vehicle_ ? vehicle_->speedKmh() : 0.0f; }
    float throttle() const { return applied_.throttle; }   // -1..1, as applied last step
    float steering() const { return applied_.steering; }   // -1..1, as asked last step
    float brake() const { return applied_.brake; }         // 0..1

    Vehicle* vehicle() const { return vehicle_.get(); }

    // 0..1: how hard the motor works now, as the engine hum plays it.
    float engineLevel() const;

    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate(float dt) override;

protected:
    BodyId makeBody(PhysicsWorld& world, Vec3 position, Quat rotation, Vec3 scale) override;
    void dropBody(PhysicsWorld& world) override;
    void placeBody(PhysicsWorld& world, Vec3 position, Quat rotation) override;

private:
    VehicleInput gather() const;
    void updateEngineSound();
    // m, from the object's origin up to the centre of the chassis box.
    float rideHeight() const;
    static float rideHeightOf(const VehicleDef& def);

    std::unique_ptr<Vehicle> vehicle_;
    std::optional<VehicleInput> scripted_;
    VehicleInput applied_;
};

} // namespace np
