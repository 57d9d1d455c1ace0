#include "game/gameplay/ContactFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/vehicle/VehicleController.h"

namespace np {

namespace {

// The point of a box (centre, turn, half sizes) nearest to p.
Vec3 nearestInBox(Vec3 p, Vec3 centre, Quat turn, Vec3 half) {
    const Vec3 local = glm::inverse(turn) * (p - centre);
    return centre + turn * glm::clamp(local, -half, half);
}

// The car's body as a box over its origin, which is on the ground under its middle.
struct Box {
    Vec3 centre;
    Quat turn;
    Vec3 half;
};

Box bodyOf(const Object& car) {
    Vec3 half{0.9f, 0.6f, 2.0f};
    if (const auto* c = car.get<VehicleController>(); c && c->vehicle()) {
        const Vec3 chassis = c->vehicle()->def().chassisHalfExtents;
        half = {chassis.x, 0.6f, chassis.z};
    }
    return {car.position() + car.rotation() * Vec3(0, half.y, 0), car.rotation(), half};
}

Box volumeOf(const Object& o) {
    const RigidBody* body = o.get<RigidBody>();
    if (!body) return {o.position(), o.rotation(), Vec3(0.0f)};
    Vec3 size = body->size * o.localScale();
    if (body->shape == ColliderShape::Cylinder) size.z = size.x;
    if (body->shape == ColliderShape::Sphere) size = Vec3(size.x);
    return {o.position() + o.rotation() * (body->center * o.localScale()), o.rotation(), size * 0.5f};
}

// The shortest turn that takes unit vector a to unit vector b.
Quat turnFromTo(Vec3 a, Vec3 b) {
    const float c = glm::dot(a, b);
    if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), Vec3(1, 0, 0));
    const Vec3 axis = glm::cross(a, b);
    return glm::normalize(Quat(1 + c, axis.x, axis.y, axis.z));
}

} // namespace

void ContactFlash::onStart() {
    Flash.setActive(false);
    Outline.setActive(false);
}

Vec3 ContactFlash::contactPoint(const Object& obstacle) const {
    const Box car = bodyOf(object()), volume = volumeOf(obstacle);
    const Vec3 onVolume = nearestInBox(car.centre, volume.centre, volume.turn, volume.half);
    const Vec3 onCar = nearestInBox(onVolume, car.centre, car.turn, car.half);
    return (onVolume + onCar) * 0.5f;
}

void ContactFlash::onTriggerEnter(Object& other) {
    if (other.tag() != tag) return;
    if (Object* flash = Flash.get()) {
        flash->setPosition(contactPoint(other));
        flash->setActive(true);
    }
    Outline.setActive(true);
    age_ = 0;
    showBurst(0);
}

void ContactFlash::onUpdate(float dt) {
    if (age_ < 0) return;
    age_ += dt;
    if (age_ >= time) {
        age_ = -1;
        Flash.setActive(false);
        return;
    }
    showBurst(age_ / time);
}

void ContactFlash::showBurst(float u) {
    Object* flash = Flash.get();
    if (!flash) return;
    // Its pictures lie flat, lit side up: turned so that side looks at the camera.
    if (const SceneCamera* eye = context().render->mainCamera()) {
        const Vec3 to = eye->object().position() - flash->position();
        if (glm::length(to) > 1e-3f) flash->setRotation(turnFromTo(Vec3(0, 1, 0), glm::normalize(to)));
    }
    // Out fast and slowing, fading all the while.
    const float out = 1 - (1 - u) * (1 - u);
    flash->setLocalScale(Vec3(1 + (growth - 1) * out));
    const float strength = (1 - u) * (1 - u);
    for (Object* part : flash->children())
        if (MeshRenderer* mesh = part->get<MeshRenderer>()) mesh->opacity = strength;
}

} // namespace np
