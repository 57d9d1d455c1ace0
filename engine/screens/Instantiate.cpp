/*
 * Turns checked definitions into World objects in two passes. The first makes the whole tree under
 * each root, components included, and indexes the objects by name; the second decodes the JSON
 * fields, so a field may refer to an object defined further on. The made list carries each
 * definition and its object from one pass to the other.
 */
#include "engine/screens/Instantiate.h"

#include <unordered_map>

#include "engine/content/Content.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Context.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/FieldResolver.h"
#include "engine/core/FieldValueJson.h"
#include "engine/core/World.h"

namespace np {

namespace {

// Wires fields to the objects just made; the file was checked, so lookups succeed.
class WiringResolver : public FieldResolver {
public:
    WiringResolver(World& world, const Content& content) : world_(world), content_(content) {}
    void add(Object& o) {
        auto [it, fresh] = byName_.try_emplace(o.name(), &o);
        if (!fresh) it->second = nullptr; // not unique: never referenced (the check made sure)
    }
    void setSelf(Object* o) { self_ = o; }

    ObjectRef object(std::string_view name, std::string& error) override {
        auto it = byName_.find(std::string(name));
        if (it == byName_.end() || !it->second) {
            error = "no unique object named '" + std::string(name) + "'";
            return {};
        }
        return ObjectRef(*it->second);
    }
    ObjectRef self() override { return ObjectRef(*self_); }
    // The file check put these questions to the definitions already, so the answer here is yes
    // without looking.
    bool hasComponent(std::string_view, const std::function<bool(const Component&)>&) override { return true; }
    const ComponentType* componentType(std::string_view typeName) override {
        return world_.context().types->find(typeName);
    }
    bool hasComponentNamed(std::string_view, std::string_view) override { return true; }
    bool assetExists(std::string_view kind, std::string_view name) override { return content_.exists(kind, name); }

private:
    World& world_;
    const Content& content_;
    std::unordered_map<std::string, Object*> byName_;
    Object* self_ = nullptr;
};

struct Made {
    const ObjectDef* def;
    Object* object;
};

// Appends to made with each parent ahead of its children, so a root's entry stands where the list
// ended before the call.
void build(World& world, const ObjectDef& def, Object* parent, std::vector<Made>& made, WiringResolver& r) {
    Object& o = world.create(def.name, parent);
    o.setTag(def.tag);
    o.setActive(def.active);
    o.setLocalPosition(def.position);
    o.setLocalRotation(quatFromEulerDegrees(def.rotation));
    o.setLocalScale(def.scale);
    for (auto& c : def.components) {
        // Added in definition order, because instantiate pairs components with their definitions
        // by index.
        Component& made = world.addComponent(o, *c.type);
        if (!c.enabled) made.setEnabled(false); // before any hook: the object is not announced yet
    }
    made.push_back({&def, &o});
    r.add(o);
    for (auto& child : def.children) build(world, *child, &o, made, r);
}

} // namespace

std::vector<Object*> instantiate(World& world, const Content& content, const std::vector<ObjectDef>& roots,
                                 Object* parent) {
    // One resolver spans all the roots, so a field may name an object under another root; parent
    // itself is not indexed.
    WiringResolver r(world, content);
    std::vector<Made> made;
    std::vector<Object*> result;
    for (auto& def : roots) {
        // If the first root makes 3 objects, they take made[0] to made[2], and the second root is
        // made[3].
        size_t first = made.size();
        build(world, def, parent, made, r);
        result.push_back(made[first].object);
    }
    for (auto& m : made) {
        r.setSelf(m.object);
        for (size_t i = 0; i < m.def->components.size(); ++i) {
            const ComponentDef& cd = m.def->components[i];
            Component* c = m.object->components()[i].get();
            for (auto& [key, value] : cd.fields.items()) {
                std::string err;
                // The field is used without a null test because the reader refuses keys its type
                // does not have.
                cd.type->field(key)->decode(c, FieldValueJson::view(value), r, err);
            }
        }
    }
    return result;
}

} // namespace np
