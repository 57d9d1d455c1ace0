#pragma once
// A screen, template or named resource as read from its JSON file, checked and ready to be
// copied into the World any number of times. The format:
//
//   {"objects": [
//     {"name": "FrontDoor", "tag": "", "active": true,
//      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],   // rotation: degrees
//      "components": [{"type": "Door", "Hinge": "LeftHinge", "Rooms": ["Hall"]},
//                     {"type": "Spinner", "enabled": false}],                    // starts switched off
//      "children": [ ...objects... ]},
//     {"name": "Crate7", "template": "crate", "position": [2, 0, 14]}        // a copy of a template
//   ]}
//
// Fields refer to other objects of the same file by name; a referenced name must be unique in
// the file. Everything (types, fields, values, references, handlers, assets) is checked when
// the file is read; a fault is one ContentError line naming the file, the object and the field.
// A file holds at most kMaxObjects objects, its templates' objects counted in; a template's
// objects are shared by every copy until the copies are built in the World, so a file costs
// memory for what it says, not for what its templates add up to.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace np {

class Content;
class TypeRegistry;
struct ComponentType;

struct ComponentDef {
    const ComponentType* type = nullptr;
    nlohmann::json fields; // checked: every key is a field of the type, every value decodes
    bool enabled = true;   // "enabled": false makes it start switched off
};

// Objects in one screen, template or resource, with everything its templates bring.
inline constexpr size_t kMaxObjects = 100000;

struct ObjectDef {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f}; // Euler degrees
    Vec3 scale{1.0f};
    std::vector<ComponentDef> components;
    std::vector<std::shared_ptr<const ObjectDef>> children; // a template's own are shared by its copies
    size_t count = 1; // this object and all below it (at most SIZE_MAX)
};

struct SceneFile {
    std::string shownPath; // relative to the content folder, for messages
    std::vector<ObjectDef> roots;
    size_t objectCount = 0;
};

class SceneFileReader {
public:
    SceneFileReader(const Content& content, const TypeRegistry& types) : content_(content), types_(types) {}

    // kind is "screens", "templates" or "resources"; throws ContentError.
    std::shared_ptr<const SceneFile> read(const std::string& kind, const std::string& name);
    const TypeRegistry& types() const { return types_; }
    // For tests and tools: the same from text, with the path to show in messages.
    std::shared_ptr<const SceneFile> parse(const std::string& text, const std::string& shownPath,
                                           const std::string& kind = "screens");

private:
    const Content& content_;
    const TypeRegistry& types_;
    // Templates are read once however many copies the screens place.
    std::unordered_map<std::string, std::shared_ptr<const SceneFile>> templateCache_;
};

} // namespace np
