#include <algorithm>

#include "engine/vehicle/VehicleDef.h"

namespace np {

namespace {

struct Preset {
    glm::vec3 half;        // m
    float mass;            // kg
    float wheelRadius;     // m
    float wheelbase;       // m
    float track;           // m
    float restLength;      // m
    float comDrop;         // m, centre of mass below the box centre
    float grip;            // frictionSlip
    float acceleration;    // m/s², engine force per kg
    float maxSteer;        // rad
    float topForward;      // km/h
    float topReverse;      // km/h
    bool rearDrive;
};

// Small to large. Braking is about 0.75 g for every car so each stops within a car
// bay's length from town speed; steering lock grows with the wheelbase so long cars still
// turn in a street.
constexpr Preset kPresets[kVehiclePresetCount] = {
    {{0.85f, 0.35f, 1.90f}, 1100, 0.30f, 2.45f, 1.45f, 0.25f, 0.25f, 2.5f, 3.0f, 0.50f, 40, 15, false},  // hatchback
    {{0.78f, 0.33f, 1.50f}, 850, 0.27f, 2.00f, 1.30f, 0.22f, 0.22f, 2.5f, 2.9f, 0.46f, 35, 12, false},   // city car
    {{0.88f, 0.36f, 2.20f}, 1300, 0.31f, 2.65f, 1.50f, 0.25f, 0.25f, 2.6f, 3.0f, 0.52f, 45, 15, false},  // saloon
    {{0.90f, 0.30f, 2.15f}, 1350, 0.32f, 2.50f, 1.55f, 0.20f, 0.20f, 3.0f, 4.0f, 0.50f, 60, 15, true},   // coupe
    {{0.90f, 0.38f, 2.35f}, 1500, 0.32f, 2.75f, 1.55f, 0.25f, 0.27f, 2.4f, 2.8f, 0.53f, 45, 15, false},  // estate
    {{0.95f, 0.45f, 2.30f}, 1900, 0.36f, 2.80f, 1.60f, 0.30f, 0.35f, 2.3f, 2.9f, 0.53f, 45, 14, false},  // SUV
    {{0.95f, 0.45f, 2.65f}, 2100, 0.37f, 3.20f, 1.65f, 0.30f, 0.35f, 2.3f, 2.8f, 0.56f, 40, 13, true},   // pickup
    {{0.95f, 0.37f, 2.90f}, 2300, 0.33f, 3.60f, 1.60f, 0.25f, 0.27f, 2.4f, 2.8f, 0.60f, 45, 12, true},   // limousine
    {{1.00f, 0.60f, 2.50f}, 2600, 0.35f, 3.00f, 1.70f, 0.30f, 0.45f, 2.2f, 2.5f, 0.56f, 35, 12, false},  // minibus
    {{1.02f, 0.65f, 3.00f}, 3200, 0.36f, 3.90f, 1.75f, 0.30f, 0.50f, 2.2f, 2.4f, 0.60f, 32, 10, true},   // long van
};

} // namespace

VehicleDef vehiclePreset(int i) {
    const Preset& p = kPresets[std::clamp(i, 0, kVehiclePresetCount - 1)];
    VehicleDef d;
    d.chassisHalfExtents = p.half;
    d.mass = p.mass;
    d.centreOfMassOffset = {0.0f, -p.comDrop, 0.05f};
    d.wheelRadius = p.wheelRadius;
    d.wheelWidth = p.wheelRadius * 0.7f;
    d.wheelbase = p.wheelbase;
    d.track = p.track;
    // Springs hang 20 cm above the bottom of the box, whatever its height.
    d.wheelMountHeight = -p.half.y + 0.2f;
    d.suspensionRestLength = p.restLength;
    d.frictionSlip = p.grip;
    d.maxEngineForce = p.acceleration * p.mass;
    d.maxBrakeForce = 7.3f * p.mass;
    d.handbrakeForce = 4.5f * p.mass;
    d.rearWheelDrive = p.rearDrive;
    d.maxSteeringAngle = p.maxSteer;
    d.topSpeedForward = p.topForward;
    d.topSpeedReverse = p.topReverse;
    return d;
}

} // namespace np
