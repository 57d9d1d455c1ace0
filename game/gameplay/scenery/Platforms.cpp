/*
 * Answers a touch by the player's car with a delayed call that acts on the platform's own body.
 * Without a PhysicsBody the call does nothing, and a repeated Drop changes nothing further.
 */
#include "game/gameplay/scenery/Platforms.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/tasks/Delayed.h"

namespace np {

void UpwardsMovement::onContact(Object& other) {
    if (other.tag() == kPlayerTag) callLater(*this, "Kick", float(kDelay));
}

void UpwardsMovement::Kick() {
    if (auto* body = object().get<PhysicsBody>()) body->applyImpulse({0, kKick, 0});
}

void Suspension::onContact(Object& other) {
    if (other.tag() == kPlayerTag) callLater(*this, "Drop", float(kDelay));
}

void Suspension::Drop() {
    if (auto* body = object().get<PhysicsBody>()) body->setKinematic(false);
}

} // namespace np
