/*
 * Reads scene JSON into ObjectDef trees and checks it in two stages. Reader first builds the
 * definitions, bringing in templates through the cache it shares with SceneFileReader and adding
 * up object counts. CheckingResolver then indexes the names of the finished tree, and checkFields
 * decodes each field value against that index. The second stage waits for the count because it
 * visits the shared children of a template once for every copy.
 */
#include "engine/screens/SceneFile.h"

#include <cmath>
#include <unordered_map>

#include "engine/content/Content.h"
#include "engine/content/JsonText.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldResolver.h"
#include "engine/core/FieldValueJson.h"
#include "engine/core/TypeRegistry.h"

namespace np {

using nlohmann::json;

namespace {

// Serves one file: file is the path shown in its messages. A template gets a nested Reader with
// its own path and a depth one higher, but the same cache.
struct Reader {
    const Content& content;
    const TypeRegistry& types;
    std::string file;
    std::unordered_map<std::string, std::shared_ptr<const SceneFile>>& templateCache;
    int templateDepth = 0;

    // An empty where drops the middle part, for faults that belong to the file as a whole.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw ContentError(file + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    static std::string describe(const ObjectDef& o, const std::string& path) {
        return "object '" + (o.name.empty() ? std::string("?") : o.name) + "' (" + path + ")";
    }

    void readVec3(const json& j, const char* key, Vec3& out, const std::string& where) const {
        if (!j.contains(key)) return;
        const json& v = j[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            fail(where, std::string("'") + key + "' must be a list of 3 numbers");
        out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        // A JSON number such as 1e39 passes the number test but is beyond a float's largest value,
        // about 3.4e38, so the range is tested after the conversion.
        if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
            fail(where, std::string("'") + key + "' must be a list of 3 numbers, each within the range of a float");
    }

    // Fills out from one JSON object and recurses into its children. The path, such as
    // objects[0].children[2], goes into messages beside the name, since several objects may share
    // a name.
    void readObject(const json& j, ObjectDef& out, const std::string& path) {
        if (!j.is_object()) fail(path, "expected an object in braces");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            fail(path, "every object needs a \"name\"");
        out.name = j["name"].get<std::string>();
        std::string where = describe(out, path);

        if (j.contains("template")) {
            // A copy of a template, under its own name and pose.
            if (!j["template"].is_string()) fail(where, "'template' must name a template");
            std::string t = j["template"].get<std::string>();
            if (!content.exists("templates", t)) fail(where, "no template named '" + t + "'");
            // A template enters the cache only once it is fully read, so the cache cannot stop one
            // that includes itself; this depth test ends the recursion.
            if (templateDepth > 8) fail(where, "templates nest more than 8 deep (a template including itself?)");
            auto file = readTemplate(t);
            // The root is copied by value, but its children are shared pointers into the cached
            // template, so they must stay unchanged. There is a front to take because parse
            // insists on one root for a template.
            ObjectDef copy = file->roots.front();
            copy.name = out.name;
            out = std::move(copy);
        }
        // Applied over the template's values, so this must come after the copy. Tag, active and
        // the pose replace what the template gave; components and children are added after the
        // template's own. A copy that says nothing of scale keeps the template's.
        for (auto& [key, value] : j.items()) {
            if (key == "name" || key == "template") continue;
            if (key == "tag") {
                if (!value.is_string()) fail(where, "'tag' must be a text");
                out.tag = value.get<std::string>();
            } else if (key == "active") {
                if (!value.is_boolean()) fail(where, "'active' must be true or false");
                out.active = value.get<bool>();
            } else if (key == "position") {
                readVec3(j, "position", out.position, where);
            } else if (key == "rotation") {
                readVec3(j, "rotation", out.rotation, where);
            } else if (key == "scale") {
                readVec3(j, "scale", out.scale, where);
            } else if (key == "components") {
                if (!value.is_array()) fail(where, "'components' must be a list");
                for (size_t i = 0; i < value.size(); ++i) {
                    const json& c = value[i];
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                        fail(where, "component " + std::to_string(i) + " needs a \"type\"");
                    std::string typeName = c["type"].get<std::string>();
                    const ComponentType* type = types.find(typeName);
                    if (!type) fail(where, "unknown component type '" + typeName + "'");
                    ComponentDef def{type, json::object()};
                    for (auto& [fk, fv] : c.items()) {
                        if (fk == "type") continue;
                        if (fk == "enabled") {
                            if (!fv.is_boolean()) fail(where + ", component " + typeName, "'enabled' must be true or false");
                            def.enabled = fv.get<bool>();
                            continue;
                        }
                        // Only the field's name is checked here. Its value may refer to an object
                        // not read yet, so that waits for checkFields.
                        if (!type->field(fk)) fail(where + ", component " + typeName, "unknown field '" + fk + "'");
                        def.fields[fk] = fv;
                    }
                    out.components.push_back(std::move(def));
                }
            } else if (key == "children") {
                if (!value.is_array()) fail(where, "'children' must be a list");
                for (size_t i = 0; i < value.size(); ++i) {
                    auto child = std::make_shared<ObjectDef>();
                    readObject(value[i], *child, path + ".children[" + std::to_string(i) + "]");
                    out.children.push_back(std::move(child));
                }
            } else {
                fail(where, "unknown key '" + key + "'");
            }
        }
        // Counted afresh because a copy brings its template's count along. For a template of 10
        // objects and one added child, 1 for the root, 9 for the template's children and 1 for the
        // new one make 11.
        out.count = 1;
        for (auto& c : out.children) out.count = addCounts(out.count, c->count);
        if (out.count > kMaxObjects) fail(where, tooMany(out.count));
    }

    // Stops at SIZE_MAX, for a sum that wrapped round to a small number would pass the limit.
    static size_t addCounts(size_t a, size_t b) { return a > SIZE_MAX - b ? SIZE_MAX : a + b; }
    static std::string tooMany(size_t count) {
        return "holds " + (count == SIZE_MAX ? std::string("more") : std::to_string(count)) + " objects with its " +
               "templates; a screen, template or resource holds at most " + std::to_string(kMaxObjects);
    }

    std::shared_ptr<const SceneFile> readTemplate(const std::string& name) {
        auto it = templateCache.find(name);
        if (it != templateCache.end()) return it->second;
        Reader nested{content, types, content.shown(content.path("templates", name)), templateCache, templateDepth + 1};
        auto file = nested.readFile("templates", name);
        // Reached only when the read succeeded: a template with a fault throws first and leaves no
        // entry.
        templateCache[name] = file;
        return file;
    }

    std::shared_ptr<const SceneFile> readFile(const std::string& kind, const std::string& name) {
        // Screens may hold any number of roots; every other kind must have exactly one.
        return parse(readTextFile(content.path(kind, name), file), kind != "screens");
    }

    std::shared_ptr<const SceneFile> parse(const std::string& text, bool singleRoot);
};

// Checks field values against the file's own objects before anything is built.
class CheckingResolver : public FieldResolver {
public:
    CheckingResolver(const TypeRegistry& types, const Content& content) : types_(types), content_(content) {}

    // Counts the objects bearing each name, those from templates included. Two copies of a
    // template with a child "Lid" give "Lid" a count of 2, so it can no longer be referred to.
    void index(const ObjectDef& o) {
        auto& e = byName_[o.name];
        ++e.count;
        e.def = &o;
        for (auto& c : o.children) index(*c);
    }
    void setSelf(const ObjectDef* self) { self_ = self; }

    // The verdict travels in error alone: no object exists yet, so the reference returned is empty
    // for a good name too.
    ObjectRef object(std::string_view name, std::string& error) override {
        auto it = byName_.find(std::string(name));
        if (it == byName_.end()) error = "no object named '" + std::string(name) + "' in this file";
        else if (it->second.count > 1)
            error = "'" + std::string(name) + "' names " + std::to_string(it->second.count) +
                    " objects; a referenced object needs a unique name";
        return {};
    }
    ObjectRef self() override { return {}; }
    // There are no real components to test at this point, so each listed type makes a temporary
    // one for the test to look at. An unknown or repeated name counts as not having it.
    bool hasComponent(std::string_view objectName, const std::function<bool(const Component&)>& test) override {
        const ObjectDef* d = lookup(objectName);
        if (!d) return false;
        for (auto& c : d->components) {
            auto sample = c.type->make();
            if (test(*sample)) return true;
        }
        return false;
    }
    const ComponentType* componentType(std::string_view typeName) override { return types_.find(typeName); }
    bool hasComponentNamed(std::string_view objectName, std::string_view typeName) override {
        const ObjectDef* d = lookup(objectName);
        if (!d) return false;
        for (auto& c : d->components)
            if (c.type->name == typeName) return true;
        return false;
    }
    bool assetExists(std::string_view kind, std::string_view name) override { return content_.exists(kind, name); }

private:
    // An empty name means the object being checked. A name borne by several objects gives null,
    // since the entry keeps only the last of them.
    const ObjectDef* lookup(std::string_view name) const {
        if (name.empty()) return self_;
        auto it = byName_.find(std::string(name));
        return it == byName_.end() || it->second.count != 1 ? nullptr : it->second.def;
    }
    struct Entry {
        int count = 0;
        const ObjectDef* def = nullptr;
    };
    const TypeRegistry& types_;
    const Content& content_;
    std::unordered_map<std::string, Entry> byName_;
    const ObjectDef* self_ = nullptr;
};

// Runs the decode that instantiate will run later, with no component to fill, and turns a failure
// into a ContentError. What came from a template was checked when that was read, but is checked
// again here because its references must now be unique among this file's names.
void checkFields(const ObjectDef& o, CheckingResolver& r, const std::string& file) {
    r.setSelf(&o);
    for (auto& c : o.components)
        for (auto& [key, value] : c.fields.items()) {
            std::string err;
            if (!c.type->field(key)->decode(nullptr, FieldValueJson::view(value), r, err))
                throw ContentError(file + ": object '" + o.name + "', component " + c.type->name + ", field '" + key +
                                   "': " + err);
        }
    // Children come after the object's own components because the recursion moves self on and does
    // not put it back.
    for (auto& ch : o.children) checkFields(*ch, r, file);
}

std::shared_ptr<const SceneFile> Reader::parse(const std::string& text, bool singleRoot) {
    json doc = parseJsonText(text, this->file);
    if (!doc.is_object()) fail("", "expected {\"objects\": [...]}");
    for (auto& [key, v] : doc.items())
        if (key != "objects") fail("", "unknown key '" + key + "' at the top");
    if (!doc.contains("objects") || !doc["objects"].is_array()) fail("", "expected {\"objects\": [...]}");
    const json& list = doc["objects"];
    if (singleRoot && list.size() != 1) fail("", "a template or resource holds exactly one root object");

    auto file = std::make_shared<SceneFile>();
    file->shownPath = this->file;
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectDef o;
        readObject(list[i], o, "objects[" + std::to_string(i) + "]");
        // Tested after each root: two roots of 60000 objects each pass alone, but the second
        // brings the total to 120000, over the limit of 100000.
        file->objectCount = addCounts(file->objectCount, o.count);
        if (file->objectCount > kMaxObjects) fail("", tooMany(file->objectCount));
        file->roots.push_back(std::move(o));
    }
    // Only now, with the count known to be sane, is every copy of every template walked.
    CheckingResolver r(types, content);
    // Every root is indexed before one is checked, so a field may name an object under a later
    // root. The index points into roots, which must not grow from here on.
    for (auto& o : file->roots) r.index(o);
    for (auto& o : file->roots) checkFields(o, r, this->file);
    return file;
}

} // namespace

// Keeps only templates; a screen or resource is read again on each call. The cache key is the bare
// name, as in readTemplate, so a template read directly also serves the copies placed later.
std::shared_ptr<const SceneFile> SceneFileReader::read(const std::string& kind, const std::string& name) {
    if (!content_.exists(kind, name))
        throw ContentError(content_.shown(content_.path(kind, name)) + ": no such file");
    if (kind == "templates") {
        auto it = templateCache_.find(name);
        if (it != templateCache_.end()) return it->second;
    }
    Reader r{content_, types_, content_.shown(content_.path(kind, name)), templateCache_};
    auto file = r.readFile(kind, name);
    if (kind == "templates") templateCache_[name] = file;
    return file;
}

// The result is not cached, even for a template, though the templates its text includes are. The
// kind only decides whether a single root is required.
std::shared_ptr<const SceneFile> SceneFileReader::parse(const std::string& text, const std::string& shownPath,
                                                        const std::string& kind) {
    Reader r{content_, types_, shownPath, templateCache_};
    return r.parse(text, kind != "screens");
}

} // namespace np
