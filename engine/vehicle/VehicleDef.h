#pragma once
// What a car is, as plain data with defaults: the defaults are a small hatchback.
// Units: metres, kilograms, newtons, radians, seconds, km/h where named. The car's own
// frame has +Z forward, +Y up and +X to its left; positions are relative to the centre of
// the chassis box.
#include <glm/vec3.hpp>

namespace np {

struct VehicleDef {
    glm::vec3 chassisHalfExtents{0.85f, 0.35f, 1.9f};   // m, the solid box of the body
    float mass = 1100.0f;                                // kg
    glm::vec3 centreOfMassOffset{0.0f, -0.25f, 0.05f};  // m, from the box centre; low = hard to roll

    float wheelRadius = 0.30f;          // m
    float wheelWidth = 0.21f;           // m, for drawing only
    float wheelbase = 2.45f;            // m, front axle to rear axle
    float track = 1.45f;                // m, left wheel centre to right wheel centre
    float axleOffset = 0.0f;            // m, how far the axles' midpoint sits ahead of the box centre
    float wheelMountHeight = -0.15f;    // m, where the suspension is attached, from the box centre

    float suspensionRestLength = 0.25f; // m, spring length with no load
    // Spring force per metre of compression per kilogram of car, N/(m·kg) = 1/s². Four
    // springs of k give a bounce of sqrt(4k) rad/s and a static sag of g/(4k).
    float suspensionStiffness = 25.0f;
    float suspensionDampingCompression = 3.5f;   // N·s/(m·kg), while compressing
    float suspensionDampingRelaxation = 4.5f;    // N·s/(m·kg), while extending
    float suspensionTravel = 0.20f;     // m, furthest compression from rest
    // Tyre grip: the most a tyre can push is frictionSlip times its load (sideways), twice
    // that along its rolling direction.
    float frictionSlip = 2.5f;
    // 0..1: how much of the tyres' side force rolls the body; low keeps the car upright.
    float rollInfluence = 0.1f;

    float maxEngineForce = 3300.0f;     // N, total at the driven wheels
    float maxBrakeForce = 8030.0f;      // N, total over the four wheels
    float handbrakeForce = 4950.0f;     // N, total over the two rear wheels
    // m/s², how hard the car slows by itself with no pedal pressed: a parked-pace car
    // should stop soon after the pedal is released, not roll on.
    float idleDeceleration = 1.0f;
    bool rearWheelDrive = false;

    float maxSteeringAngle = 0.50f;     // rad, of the front wheels at full lock
    float steeringSpeed = 1.2f;         // rad/s, how fast the wheels turn toward the input

    float topSpeedForward = 40.0f;      // km/h
    float topSpeedReverse = 15.0f;      // km/h
};

// Ten cars, 0 (small hatchback) to 9 (long van), differing in size, mass, grip and speed.
// Out-of-range numbers are clamped to 0..9.
VehicleDef vehiclePreset(int i);
constexpr int kVehiclePresetCount = 10;

} // namespace np
