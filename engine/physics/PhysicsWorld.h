#pragma once
// The rigid-body world of a level: bodies, trigger volumes and contacts, advanced by a
// fixed step of 1/50 s with gravity -9.81 m/s² on Y. Main thread only.
//
// Events are collected after each step() and stay readable until the next one; nothing
// is ever called from inside the simulation. Trigger rules:
//  - a trigger reports every non-static body (dynamic or kinematic) whose shape really
//    touches it (exact contact points, not bounding boxes); static bodies and other
//    triggers are never reported, and two static bodies never produce any event;
//  - a body destroyed or disabled while inside a trigger (or a trigger destroyed or
//    disabled while holding bodies) yields exactly one Left per pair, in the event list
//    of the next step(); re-enabling a body inside a trigger yields a fresh Entered.
// Triggers are invisible to raycast(..., ignoreTriggers = true) and to vehicle wheels.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BodyDef.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/PhysicsEvents.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace np {

class Log;

struct BodyPose {
    glm::vec3 position{0.0f};                    // m, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Engine code that pushes bodies every step (a vehicle's springs and tyres) registers one.
// It runs inside step(), before gravity and contacts are integrated, so its impulses and
// gravity settle together and a resting body reads zero velocity.
class StepHook {
public:
    virtual void beforeStep(float seconds) = 0;

protected:
    ~StepHook() = default;
};

// Which bodies a ray query may hit, asked once for each body the ray passes near: `user`
// is the body's owner id. A plain function and its context, so a query allocates nothing.
struct RayFilter {
    bool (*accept)(const void* context, std::uint64_t user, bool trigger) = nullptr;
    const void* context = nullptr;
};

class PhysicsWorld {
public:
    static constexpr float kStep = 1.0f / 50.0f;   // s, one fixed step
    static constexpr float kGravity = -9.81f;      // m/s² on Y

    // Errors (stale ids, bad definitions) are written to `log`, which must outlive the world.
    explicit PhysicsWorld(Log& log);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Advances exactly one fixed step, then collects the step's events.
    void step();

    // Returns an invalid id (and logs why) for a definition Bullet cannot take.
    BodyId create(const BodyDef& def);
    // Operations on a stale or invalid id log a line and return false / nothing.
    bool destroy(BodyId id);
    bool isValid(BodyId id) const;

    // A disabled body leaves the simulation (no collisions, no events, no ray hits) but
    // keeps its pose and settings; enabling it again puts it back at rest.
    bool setEnabled(BodyId id, bool enabled);
    bool isEnabled(BodyId id) const;

    // Kinematic = frozen where it is, still solid to others. Turning it off again makes a
    // body with mass dynamic, with zero velocity; a body created with mass 0 becomes static.
    bool setKinematic(BodyId id, bool kinematic);
    bool isKinematic(BodyId id) const;

    // Instantaneous change of momentum, N·s, applied at the centre of mass (dynamic only).
    bool applyImpulse(BodyId id, glm::vec3 worldImpulse);
    // Teleports; a dynamic body also loses its velocity.
    bool setPose(BodyId id, const BodyPose& pose);
    std::optional<BodyPose> getPose(BodyId id) const;
    // m/s; setting it is for dynamic bodies only.
    bool setLinearVelocity(BodyId id, glm::vec3 velocity);
    std::optional<glm::vec3> linearVelocity(BodyId id) const;
    std::optional<glm::vec3> angularVelocity(BodyId id) const;   // rad/s
    std::uint64_t user(BodyId id) const;   // 0 for an invalid id
    // False once a body has rested long enough for the simulation to stop moving it.
    bool isAwake(BodyId id) const;

    // Closest hit on the segment from..to, skipping `ignore` (for instance a car's own body).
    std::optional<RayHit> raycast(glm::vec3 from, glm::vec3 to, bool ignoreTriggers = true,
                                  BodyId ignore = {}) const;
    // Closest hit among the bodies `filter` accepts, triggers included when it takes them.
    std::optional<RayHit> raycast(glm::vec3 from, glm::vec3 to, const RayFilter& filter, BodyId ignore = {}) const;
    // A ball of `radius` m moved from..to: the first body `filter` accepts that it would touch
    // (fraction and point as for a ray; point on the body's surface). A ray with a width,
    // so nothing narrow slips between two of them. A body the ball starts inside is missed.
    std::optional<RayHit> sweepSphere(glm::vec3 from, glm::vec3 to, float radius, const RayFilter& filter,
                                      BodyId ignore = {}) const;
    // Whether the bounds of any body `filter` accepts overlap the box from `lo` to `hi`
    // (world axes): a cheap look before ray or sweep queries that would find nothing.
    bool anyInBox(glm::vec3 lo, glm::vec3 hi, const RayFilter& filter, BodyId ignore = {}) const;

    std::span<const TriggerEvent> triggerEvents() const;
    std::span<const ContactEvent> contactEvents() const;

    // A touch that engine code finds for itself while the world steps (what a car's wheel
    // rays stand on): called from a StepHook, it counts for this step's contact begins and
    // ends as if the two solids' shapes touched. A stale or disabled id, or a trigger, is
    // left out.
    void touch(BodyId a, BodyId b);

    // FNV-1a over the bit patterns of every live body's pose and velocities, in id order.
    std::uint64_t stateHash() const;
    std::uint32_t bodyCount() const;

    // Hooks run in the order they were added; a hook must be removed before it dies.
    void addStepHook(StepHook& hook);
    void removeStepHook(StepHook& hook);

    // For engine modules built on Bullet (the vehicle); game code never needs these.
    btDiscreteDynamicsWorld& bulletWorld();
    btRigidBody* bulletBody(BodyId id) const;
    BodyId bodyOf(const btRigidBody* body) const;
    // The collision filter mask that makes a Bullet ray test skip triggers.
    static int solidRayMask();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace np
