/*
 * Forwards calls to the physics world while the body is valid there. Without a valid body,
 * setKinematic only records the wish, isKinematic answers from it, and an impulse is dropped.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsScene.h"

namespace np {

void PhysicsBody::setKinematic(bool kinematic) {
    kinematicWish_ = kinematic;
    if (scene_ && scene_->physicsWorld().isValid(body_)) scene_->physicsWorld().setKinematic(body_, kinematic);
}

bool PhysicsBody::isKinematic() const {
    if (scene_ && scene_->physicsWorld().isValid(body_)) return scene_->physicsWorld().isKinematic(body_);
    return kinematicWish_;
}

void PhysicsBody::applyImpulse(Vec3 worldImpulse) {
    if (scene_ && scene_->physicsWorld().isValid(body_)) scene_->physicsWorld().applyImpulse(body_, worldImpulse);
}

void PhysicsBody::dropBody(PhysicsWorld& world) {
    if (world.isValid(body_)) world.destroy(body_);
}

void PhysicsBody::placeBody(PhysicsWorld& world, Vec3 position, Quat rotation) {
    // The pose passed on is that of the body's origin, not the object's: bodyPoseFor adds the
    // offset, turned by rotation.
    world.setPose(body_, bodyPoseFor(position, rotation));
}

} // namespace np
