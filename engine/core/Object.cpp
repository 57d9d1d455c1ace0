/*
 * Keeps an object's place in the hierarchy and its pose. Only local values are stored; world
 * values are worked out through the chain of parents at each call, so moving a parent needs no
 * update below it. Changes of activity or parent end in World::activeChanged, which refreshes the
 * cached flags and runs the hooks.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace np {

Object::Object(World& world, ObjectId id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->activeChanged(*this);
}

// Reads the parent's cached flag, so a parent must be refreshed before its children.
void Object::refreshActiveInHierarchy() {
    activeInHierarchy_ = announced_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    // Moving an object under its own descendant would close a loop, and the walks up the parents
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    // Read while the old parent still applies; once parent_ changes, these would give the new
    // world pose. Scale is not carried over.
    Vec3 wp = position();
    Quat wr = rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
    }
    world_->activeChanged(*this);
}

bool Object::isDescendantOf(const Object& other) const {
    for (Object* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Object* Object::findChild(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1.0f));
}

Quat Object::rotation() const {
    // Multiplies rotations only, so a parent's scale does not enter.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Object::setPosition(Vec3 world) {
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(world, 1.0f)) : world;
}

void Object::setRotation(Quat world) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Mat4 Object::worldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->worldMatrix() * local : local;
}

void Object::rotateLocal(Vec3 eulerDegrees) {
    localRotation_ = glm::normalize(localRotation_ * quatFromEulerDegrees(eulerDegrees));
}

void Object::turnToFace(Vec3 target) {
    Vec3 dir = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 up(0, 1, 0);
    // Within about 0.8 degrees of vertical, Y is nearly parallel to the direction and cannot fix
    // the roll, so Z stands in.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = Vec3(0, 0, 1);
    // quatLookAtRH looks down -Z; our forward is +Z, so look away from the target's mirror.
    setRotation(glm::quatLookAtRH(-dir, up));
}

Component* Object::getByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

} // namespace np
