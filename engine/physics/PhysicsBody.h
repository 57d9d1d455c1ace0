#pragma once
// The common face of every component that owns a physics body (a solid, a trigger volume,
// a car's chassis), so game code can freeze and release any of them the same way:
//   object.get<PhysicsBody>()->setKinematic(true);
// The PhysicsScene makes the body when the component goes live, disables it when the
// component goes unlive (its object deactivated) and destroys it with the component.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/PhysicsWorld.h"

namespace np {

class PhysicsScene;

class PhysicsBody : public Component {
public:
    // Kinematic = frozen where it is, still solid to others; releasing a body with mass
    // makes it dynamic again from rest. Before the body exists, the wish is kept for it.
    virtual void setKinematic(bool kinematic);
    virtual bool isKinematic() const;
    // N·s, world axes, at the centre of mass; only a dynamic body moves.
    virtual void applyImpulse(Vec3 worldImpulse);

    // The body, once the scene has made it (invalid before and after).
    BodyId bodyId() const { return body_; }
    PhysicsScene* scene() const { return scene_; }

protected:
    friend class PhysicsScene;

    // Makes the body for an object standing at `position` / `rotation` (world) whose world
    // scale is `scale`; the body's `user` must be the object's packed id. Returns an invalid
    // id when there is nothing to make.
    virtual BodyId makeBody(PhysicsWorld& world, Vec3 position, Quat rotation, Vec3 scale) = 0;
    // Destroys the body; the vehicle overrides it to take its wheels too.
    virtual void dropBody(PhysicsWorld& world);
    // Moves the body to an object pose, clearing its velocity.
    virtual void placeBody(PhysicsWorld& world, Vec3 position, Quat rotation);
    // Where the body's origin sits in the object's frame (already scaled), m.
    Vec3 bodyOffset() const { return offset_; }

    BodyPose bodyPoseFor(Vec3 position, Quat rotation) const { return {position + rotation * offset_, rotation}; }

    bool kinematicWish_ = false;
    // Never moved by the simulation (static or a trigger): it follows its object instead.
    bool fixed_ = false;
    Vec3 offset_{0.0f};

private:
    PhysicsScene* scene_ = nullptr;
    BodyId body_;
    // What the scene last wrote, so it can tell its own writes from moves made by code.
    BodyPose lastPushed_;
    Vec3 lastLocalPosition_{0.0f};
    Quat lastLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace np
