#pragma once
// An object of a screen: name, tag, own active flag, a place in the hierarchy, a pose, and
// the components that give it behaviour. Objects are made and destroyed only by the World,
// which owns them; everyone else holds an ObjectId or an ObjectRef.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectId.h"

namespace np {

class Component;
class World;

class Object {
public:
    Object(World& world, ObjectId id, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // The own flag, and whether the object and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Components see enable / disable callbacks as the hierarchy's state changes.
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Reparents, keeping the local pose (so a copy placed under a canvas lands where the
    // template says); pass keepWorldPose to keep the world pose instead.
    void setParent(Object* parent, bool keepWorldPose = false);
    bool isDescendantOf(const Object& other) const;
    Object* findChild(std::string_view name) const; // direct children only

    // Pose. Local values are relative to the parent; world values are derived on demand.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    Mat4 worldMatrix() const;

    // Rotates about the object's own axes by Euler angles in degrees.
    void rotateLocal(Vec3 eulerDegrees);
    // Turns the object so that its forward (+Z) points at the target, keeping Y up.
    void turnToFace(Vec3 target);

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* getByTypeName(std::string_view typeName) const;

    // Survives screen changes once marked; only root objects can be marked, so marking a
    // child detaches it first, as a phone engine does.
    bool survivesScreenChanges() const { return survives_; }
    bool destroyPending() const { return destroyPending_; }
    // The screen this object was created in (its load counter), so a screen change knows what to drop.
    uint64_t screenSerial() const { return screenSerial_; }

private:
    friend class World;
    void refreshActiveInHierarchy();

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // true once the World has announced the object
    bool announced_ = false;         // the World has run create/enable for it
    bool survives_ = false;
    bool destroyPending_ = false;
    uint64_t screenSerial_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = glm::identity<Quat>();
    Vec3 localScale_{1.0f};
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace np
