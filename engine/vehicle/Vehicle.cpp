#include "engine/vehicle/Vehicle.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace np {

namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kG = 9.81f;
// Below this the car counts as stopped: a reversed pedal now drives the other way.
constexpr float kNearlyStoppedMs = 0.5f / kMsToKmh;
// With no pedal and no more than this speed, every wheel brakes fully so the car stands.
constexpr float kHoldSpeedMs = 0.3f / kMsToKmh;
// The pedal's speed governor: full engine force this far below the asked speed, m/s,
// tapering to nothing at it. Small enough to hold a walking-pace crawl.
constexpr float kGovernorBandMs = 1.5f / kMsToKmh;
// Above the asked speed the governor brakes gently, up to this share of maxBrakeForce.
constexpr float kGovernorMaxBrake = 0.3f;
// A resting car falls asleep (stops all jitter) after 2 s under these speeds.
constexpr float kSleepLinear = 0.1f;    // m/s
constexpr float kSleepAngular = 0.1f;   // rad/s

btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

BodyPose poseOf(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return {toGlm(t.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z())};
}

// Wheel rays that see solid bodies only: never triggers, never the car itself. It keeps
// what each wheel's ray found in the last suspension update (Bullet itself only keeps a
// stand-in body for the ground), so the car can tell the world what it stands on.
class SolidRaycaster : public btVehicleRaycaster {
public:
    SolidRaycaster(PhysicsWorld& world, BodyId self) : world_(world), self_(self) {}

    // Bullet casts the wheels' rays in wheel order, once each per update.
    void beginUpdate() { casts_ = 0; }
    void forget() { found_ = {}; }
    const std::array<BodyId, Vehicle::kWheelCount>& found() const { return found_; }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const auto hit = world_.raycast(toGlm(from), toGlm(to), true, self_);
        btRigidBody* body = hit ? world_.bulletBody(hit->body) : nullptr;
        if (casts_ < found_.size()) found_[casts_++] = body ? hit->body : BodyId{};
        if (!body) return nullptr;
        result.m_hitPointInWorld = toBt(hit->point);
        result.m_hitNormalInWorld = toBt(hit->normal);
        result.m_distFraction = hit->fraction;
        return body;
    }

private:
    PhysicsWorld& world_;
    BodyId self_;
    std::array<BodyId, Vehicle::kWheelCount> found_{};
    std::size_t casts_ = 0;
};

} // namespace

struct Vehicle::Impl final : public StepHook {
    Impl(PhysicsWorld& w, const VehicleDef& d, const BodyPose& start, std::uint64_t user)
        : world(w), def(d), chassis(createChassis(w, d, start, user)), raycaster(w, chassis) {}

    static BodyId createChassis(PhysicsWorld& w, const VehicleDef& d, const BodyPose& start, std::uint64_t user) {
        // The body origin is the centre of mass; the box hangs around it.
        BodyDef body;
        body.shape = ShapeDef::compound({{d.chassisHalfExtents, -d.centreOfMassOffset, {}}});
        body.mass = d.mass;
        body.friction = 0.5f;
        body.angularDamping = 0.1f;
        body.position = start.position + start.rotation * d.centreOfMassOffset;
        body.rotation = start.rotation;
        body.user = user;
        return w.create(body);
    }

    // Springs and tyres push before the step integrates, together with gravity; skipped
    // while the chassis is out of the simulation or frozen, when the suspension would
    // divide by a zero mass, and while it sleeps: a parked car does not move, and its four
    // wheel rays, ending right on the ground, are the dearest ones to cast. Any input wakes it.
    // What the wheels stand on touches the car, as its box would: a sleeping or frozen car
    // still stands where its wheels last found ground.
    void beforeStep(float seconds) override {
        if (!world.isEnabled(chassis)) {
            raycaster.forget();
            return;
        }
        if (vehicle && world.isAwake(chassis) && !world.isKinematic(chassis)) {
            raycaster.beginUpdate();
            vehicle->updateVehicle(seconds);
        }
        for (const BodyId ground : raycaster.found())
            if (ground) world.touch(chassis, ground);
    }

    void buildVehicle() {
        btRigidBody* body = world.bulletBody(chassis);
        if (!body) return;
        body->setSleepingThresholds(kSleepLinear, kSleepAngular);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = def.suspensionStiffness;
        tuning.m_suspensionCompression = def.suspensionDampingCompression;
        tuning.m_suspensionDamping = def.suspensionDampingRelaxation;
        tuning.m_maxSuspensionTravelCm = def.suspensionTravel * 100.0f;
        tuning.m_frictionSlip = def.frictionSlip;
        // Each spring can carry twice the whole car before it gives up: heavy vans too.
        tuning.m_maxSuspensionForce = def.mass * kG * 2.0f;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, body, &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);

        const btVector3 down(0, -1, 0);
        const btVector3 axle(-1, 0, 0);
        for (int i = 0; i < kWheelCount; ++i) {
            const bool front = i < 2;
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;   // left is +X
            const glm::vec3 mountInBox{side * def.track * 0.5f, def.wheelMountHeight,
                                       def.axleOffset + (front ? 0.5f : -0.5f) * def.wheelbase};
            btWheelInfo& wheel = vehicle->addWheel(toBt(mountInBox - def.centreOfMassOffset), down, axle,
                                                   def.suspensionRestLength, def.wheelRadius, tuning, front);
            wheel.m_rollInfluence = def.rollInfluence;
        }
        vehicle->resetSuspension();
        for (int i = 0; i < kWheelCount; ++i) vehicle->updateWheelTransform(i, false);
    }

    bool driven(int wheel) const { return def.rearWheelDrive ? wheel >= 2 : wheel < 2; }

    float forwardSpeedMs() const {
        const btRigidBody* body = world.bulletBody(chassis);
        if (!body) return 0.0f;
        const btVector3 forward = body->getWorldTransform().getBasis().getColumn(2);
        return forward.dot(body->getLinearVelocity());
    }

    // Engine force (N, >= 0) and extra brake force (N) that steer `speed` toward `asked`,
    // both in m/s along the direction of travel.
    void governor(float asked, float speed, float maxForce, float& engine, float& brake) const {
        const float error = asked - speed;
        if (error > 0.0f) {
            engine = maxForce * std::min(error / kGovernorBandMs, 1.0f);
        } else {
            brake = def.maxBrakeForce * std::min(-error / (4.0f * kGovernorBandMs), 1.0f) * kGovernorMaxBrake;
        }
    }

    void fixedUpdate() {
        btRigidBody* body = world.bulletBody(chassis);
        if (!vehicle || !body || !world.isEnabled(chassis) || world.isKinematic(chassis)) return;
        const float dt = PhysicsWorld::kStep;

        // Bullet's wheels steer left for a positive angle; ours steer right.
        const float wanted = std::clamp(input.steering, -1.0f, 1.0f) * def.maxSteeringAngle;
        const float maxTurn = def.steeringSpeed * dt;
        steering += std::clamp(wanted - steering, -maxTurn, maxTurn);

        const float v = forwardSpeedMs();
        const float pedal = std::isfinite(input.throttle) ? std::clamp(input.throttle, -1.0f, 1.0f) : 0.0f;
        float engine = 0.0f;   // N, signed along the car's forward axis
        float brake = std::clamp(input.brake, 0.0f, 1.0f) * def.maxBrakeForce;
        if (pedal > 0.0f) {
            if (v < -kNearlyStoppedMs) {
                brake = std::max(brake, pedal * def.maxBrakeForce);
            } else {
                float force = 0.0f;
                governor(pedal * pedal * def.topSpeedForward / kMsToKmh, v, def.maxEngineForce, force, brake);
                engine = force;
            }
        } else if (pedal < 0.0f) {
            if (v > kNearlyStoppedMs) {
                brake = std::max(brake, -pedal * def.maxBrakeForce);
            } else {
                float force = 0.0f;
                governor(pedal * pedal * def.topSpeedReverse / kMsToKmh, -v, def.maxEngineForce, force, brake);
                engine = -force;
            }
        } else if (brake == 0.0f) {
            brake = std::abs(v) < kHoldSpeedMs ? def.maxBrakeForce : def.idleDeceleration * def.mass;
        }
        if (brake > 0.0f || input.handbrake) engine = 0.0f;

        // Bullet reads a wheel's brake as the most impulse it may take per step.
        for (int i = 0; i < kWheelCount; ++i) {
            float wheelBrake = brake * 0.25f;
            if (input.handbrake && i >= 2) wheelBrake = std::max(wheelBrake, def.handbrakeForce * 0.5f);
            vehicle->applyEngineForce(driven(i) ? engine * 0.5f : 0.0f, i);
            vehicle->setBrake(wheelBrake * dt, i);
            if (i < 2) vehicle->setSteeringValue(-steering, i);
        }

        if (pedal != 0.0f || input.brake > 0.0f || input.handbrake || wanted != steering) body->activate(true);
    }

    PhysicsWorld& world;
    VehicleDef def;
    BodyId chassis;
    SolidRaycaster raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    VehicleInput input;
    float steering = 0.0f;   // rad, positive right
};

Vehicle::Vehicle(PhysicsWorld& world, const VehicleDef& def, const BodyPose& start, std::uint64_t user)
    : impl_(std::make_unique<Impl>(world, def, start, user)) {
    impl_->buildVehicle();
    if (impl_->vehicle) world.addStepHook(*impl_);
}

Vehicle::~Vehicle() {
    if (impl_->vehicle) impl_->world.removeStepHook(*impl_);
    if (impl_->world.isValid(impl_->chassis)) impl_->world.destroy(impl_->chassis);
}

void Vehicle::setInput(const VehicleInput& input) { impl_->input = input; }
const VehicleInput& Vehicle::input() const { return impl_->input; }
void Vehicle::fixedUpdate() { impl_->fixedUpdate(); }

float Vehicle::speedKmh() const { return impl_->forwardSpeedMs() * kMsToKmh; }
float Vehicle::steeringAngle() const { return impl_->steering; }

BodyPose Vehicle::chassisPose() const {
    const btRigidBody* body = impl_->world.bulletBody(impl_->chassis);
    if (!body) return {};
    const btTransform boxCentre =
        body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-impl_->def.centreOfMassOffset));
    return poseOf(boxCentre);
}

BodyPose Vehicle::wheelPose(int wheel) const {
    if (!impl_->vehicle || wheel < 0 || wheel >= kWheelCount || !impl_->world.bulletBody(impl_->chassis)) return {};
    // Refreshed from the chassis as it is now; the simulation recomputes this itself.
    impl_->vehicle->updateWheelTransform(wheel, false);
    return poseOf(impl_->vehicle->getWheelInfo(wheel).m_worldTransform);
}

bool Vehicle::wheelOnGround(int wheel) const {
    if (!impl_->vehicle || wheel < 0 || wheel >= kWheelCount) return false;
    return impl_->vehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

void Vehicle::teleport(const BodyPose& boxCentre) {
    Impl& m = *impl_;
    const glm::quat rotation = glm::normalize(boxCentre.rotation);
    m.world.setPose(m.chassis, {boxCentre.position + rotation * m.def.centreOfMassOffset, rotation});
    m.steering = 0.0f;
    if (!m.vehicle) return;
    for (int i = 0; i < kWheelCount; ++i) {
        btWheelInfo& wheel = m.vehicle->getWheelInfo(i);
        wheel.m_rotation = 0;
        wheel.m_deltaRotation = 0;
        wheel.m_steering = 0;
        m.vehicle->setSteeringValue(0, i);
        m.vehicle->applyEngineForce(0, i);
    }
    m.vehicle->resetSuspension();
    for (int i = 0; i < kWheelCount; ++i) m.vehicle->updateWheelTransform(i, false);
}

float Vehicle::throttleForSpeed(float kmh) const {
    const float top = kmh >= 0.0f ? impl_->def.topSpeedForward : impl_->def.topSpeedReverse;
    const float pedal = std::sqrt(std::min(std::abs(kmh) / top, 1.0f));
    return kmh >= 0.0f ? pedal : -pedal;
}

BodyId Vehicle::body() const { return impl_->chassis; }
const VehicleDef& Vehicle::def() const { return impl_->def; }

} // namespace np
