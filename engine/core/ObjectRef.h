#pragma once
// References from component fields to objects and to components on them. They hold a
// generational id, so an object destroyed later reads as missing instead of dangling.
// Using a missing reference through * or -> throws MissingObject, which the World turns
// into a log line naming the component and hook; the shorthands below are null-safe.
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace np {

struct MissingObject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(World& world, ObjectId id) : world_(&world), id_(id) {}
    explicit ObjectRef(Object& object) : world_(&object.world()), id_(object.id()) {}

    Object* get() const { return world_ ? world_->find(id_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    Object& operator*() const { return deref(); }
    Object* operator->() const { return &deref(); }
    ObjectId id() const { return id_; }
    bool is(const Object& o) const { return world_ && o.id() == id_; }

    // Null-safe shorthands for the most common calls, for references a screen may leave
    // unset: with no object (unset, or gone) setActive does nothing and activeSelf is false.
    void setActive(bool active) const {
        if (Object* o = get()) o->setActive(active);
    }
    bool activeSelf() const {
        Object* o = get();
        return o && o->activeSelf();
    }

private:
    Object& deref() const {
        Object* o = get();
        if (!o) throw MissingObject("reference to an object that no longer exists");
        return *o;
    }
    World* world_ = nullptr;
    ObjectId id_;
};

// A component of a given type on a referenced object (a text label, an image, ...).
template <class T> class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(ObjectRef object) : object_(object) {}

    T* get() const {
        Object* o = object_.get();
        return o ? o->get<T>() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* t = get();
        if (!t) throw MissingObject("reference to a component that no longer exists");
        return t;
    }
    const ObjectRef& object() const { return object_; }

private:
    ObjectRef object_;
};

} // namespace np
