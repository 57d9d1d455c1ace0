#pragma once
// The physics of the object world: it owns the PhysicsWorld, keeps every PhysicsBody
// component's body in step with its object, and turns the world's events into component
// calls. It is the Context's `physics` service and a FrameSystem (the Engine calls
// physicsStep right after the components' onFixedUpdate). Main thread only.
//
// One fixed step:
//  1. static, kinematic and trigger bodies take their objects' world poses (only those whose
//     pose changed are moved), so a platform moved to its spot carries its child
//     triggers along;
//  2. a dynamic body whose object was moved by code since the scene last wrote it (its
//     local pose no longer matches the one the scene wrote) is teleported there from rest:
//     a component that puts the car on its spawn point at screen start just sets the pose;
//  3. the world steps once;
//  4. dynamic bodies write their world poses back into their objects;
//  5. events go out, after the step and never inside the simulation: a trigger enter or
//     leave calls onTriggerEnter / onTriggerExit on every live component of both objects
//     (each hears about the other); a contact begin calls onContact on both.
// An object deactivated inside a trigger yields exactly one leave, after the next step. An
// object destroyed inside a trigger yields exactly one leave too, delivered to the other
// object while the destroyed one still exists (during the end-of-frame destruction, so in
// a screen change the objects dropped later hear of those dropped earlier).
//
// The Engine makes it after its world and destroys it before, as it observes the world.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/FrameSystem.h"

namespace np {

class Log;
class PhysicsBody;

class PhysicsScene : public FrameSystem, public WorldObserver {
public:
    PhysicsScene(World& world, Log& log);
    ~PhysicsScene() override;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    PhysicsWorld& physicsWorld() { return physics_; }
    const PhysicsWorld& physicsWorld() const { return physics_; }

    // Moves the object's body (a car too) to the object's current pose, from rest.
    // False when the object has no live body.
    bool teleport(Object& object);

    // The world's state after the last step (see PhysicsWorld::stateHash).
    std::uint64_t stateHash() const { return physics_.stateHash(); }
    // Bodies the scene tracks, live or not.
    std::size_t bodyCount() const { return bodies_.size(); }

    void physicsStep(float dt) override;

    void componentLiveChanged(Component& c, bool live) override;
    void componentDestroyed(Component& c) override;

private:
    struct Inside {
        BodyId trigger, other;
        ObjectId triggerObject, otherObject;
    };

    void pushPoses();
    void pullPoses();
    void dispatch();
    void leaveAllOf(PhysicsBody& body);
    void tell(ObjectId who, ObjectId about, int what);

    World& world_;
    PhysicsWorld physics_;
    std::vector<PhysicsBody*> bodies_;   // in the order they were made, for a stable step
    std::vector<Inside> inside_;         // trigger pairs entered and not yet left
};

} // namespace np
