#pragma once
// A four-wheeled car on raycast suspension, driven the way slow-driving games drive: the pedal
// sets a speed, the wheels ease toward the steering input, and a car left alone holds
// still. Call setInput() and fixedUpdate() once before every PhysicsWorld::step().
//
// Pedal (throttle, -1..1): positive drives forward; while the car rolls backward it brakes
// instead, and drives forward once (nearly) stopped. Negative is the mirror image: it
// brakes a forward-rolling car, then reverses. The pedal asks for a speed of
// throttle² × top speed, so the first part of its travel is fine crawling control;
// throttleForSpeed() gives the pedal for a wanted speed (for example 2 km/h).
//
// The chassis body belongs to the vehicle; the world must outlive the vehicle. Freezing it
// with world.setKinematic(body(), true) pauses driving; unfreezing resumes from rest.
// Wheels are rays, not bodies: triggers see the chassis box only. A solid that a wheel
// stands on touches the car (one contact begin, as the box's own contacts give).
#include <array>
#include <cstdint>
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/VehicleDef.h"

namespace np {

struct VehicleInput {
    float throttle = 0.0f;   // -1..1, see above
    float steering = 0.0f;   // -1..1, positive turns right (clockwise seen from above)
    float brake = 0.0f;      // 0..1 of maxBrakeForce
    bool handbrake = false;  // locks the rear wheels and cuts the engine
};

class Vehicle {
public:
    static constexpr int kWheelCount = 4;   // 0 front left, 1 front right, 2 rear left, 3 rear right

    // `start` places the centre of the chassis box; `user` is the chassis body's owner id.
    Vehicle(PhysicsWorld& world, const VehicleDef& def, const BodyPose& start, std::uint64_t user);
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;
    ~Vehicle();

    void setInput(const VehicleInput& input);
    const VehicleInput& input() const;
    // Turns the input into engine, brake and steering for the next step.
    void fixedUpdate();

    // km/h along the car's forward axis: negative while reversing.
    float speedKmh() const;
    // rad, of the front wheels; positive to the right.
    float steeringAngle() const;
    BodyPose chassisPose() const;        // centre of the chassis box
    BodyPose wheelPose(int wheel) const; // wheel centre, spin and steer included
    bool wheelOnGround(int wheel) const;

    // Puts the centre of the chassis box at `boxCentre`, at rest: no speed, wheels straight,
    // springs at their rest length. For spawn points and scripted placement.
    void teleport(const BodyPose& boxCentre);

    // The pedal that holds `kmh` on flat ground; negative kmh gives a reversing pedal.
    float throttleForSpeed(float kmh) const;

    BodyId body() const;
    const VehicleDef& def() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace np
