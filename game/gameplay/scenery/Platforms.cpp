#include "game/gameplay/scenery/Platforms.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/tasks/Delayed.h"

namespace np {

void UpwardsMovement::onContact(Object& other) {
    if (other.tag() == kPlayerTag) startTask(*this, kickLater());
}

Task UpwardsMovement::kickLater() {
    co_await waitSeconds(kDelay);
    if (auto* body = object().get<PhysicsBody>()) body->applyImpulse({0, kKick, 0});
}

void Suspension::onContact(Object& other) {
    if (other.tag() == kPlayerTag) startTask(*this, dropLater());
}

Task Suspension::dropLater() {
    co_await waitSeconds(kDelay);
    if (auto* body = object().get<PhysicsBody>()) body->setKinematic(false);
}

} // namespace np
