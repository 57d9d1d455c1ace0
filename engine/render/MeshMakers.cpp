/*
 * Turns a shape named in a screen file into the values its maker reads. Makers are registered with
 * their options first; read then checks the JSON against those declarations and fills a MeshShape,
 * and MeshArgs looks the values up again by name while the mesh is made. Values are matched to
 * options by position alone, so a maker's options must all be declared before a shape is taken
 * from it, and the registry must outlive its shapes.
 */
#include "engine/render/MeshMakers.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/FieldValueJson.h"
#include "engine/core/TypeRegistry.h"

namespace np {

using nlohmann::json;

namespace {

std::string quotedList(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "\"" : ", \"") + n + "\"";
    return all;
}

// One option's value from a screen file; false with the reason on a bad one.
bool readOption(const MeshMaker::Option& o, const json& j, double& out, std::string& error) {
    // Every kind is stored as a double, which holds a 32-bit whole number exactly; flags become 1
    // or 0 and choices their place in the list.
    switch (o.kind) {
    case MeshMaker::Kind::Number:
        // The comma operator stores the reason, then returns false; the other refusals here use
        // the same form.
        if (!j.is_number()) return error = "expected a number", false;
        out = j.get<double>();
        return true;
    case MeshMaker::Kind::Whole:
        // 3.0 is refused here, as JSON reads it as a floating-point number.
        if (!j.is_number_integer()) return error = "expected a whole number", false;
        if (j.get<std::int64_t>() < INT32_MIN || j.get<std::int64_t>() > INT32_MAX)
            return error = "number out of the 32-bit range", false;
        out = static_cast<double>(j.get<std::int64_t>());
        return true;
    case MeshMaker::Kind::Flag:
        if (!j.is_boolean()) return error = "expected true or false", false;
        out = j.get<bool>() ? 1 : 0;
        return true;
    case MeshMaker::Kind::Choice:
        if (j.is_string())
            for (std::size_t i = 0; i < o.choices.size(); ++i)
                if (j.get<std::string>() == o.choices[i]) return out = static_cast<double>(i), true;
        // Reached both by a value that isn't a string and by a name that isn't in the list.
        return error = "expected one of " + quotedList(o.choices), false;
    }
    return false;
}

} // namespace

// Keeps a reference, so a maker must not hold on to its arguments after it returns.
MeshArgs::MeshArgs(const MeshKey& key) : key_(key) {}

// A shape without a maker has no options, so asking it for one throws as well.
double MeshArgs::value(std::string_view option) const {
    if (const MeshMaker* maker = key_.shape.maker) {
        const auto& options = maker->options();
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].name == option) return key_.shape.options[i];
    }
    throw std::logic_error("a mesh maker read option '" + std::string(option) + "', which it never declared");
}

MeshMaker& MeshMaker::option(Option o) {
    // Checked before anything is stored: MeshShape has exactly this many slots, and one option
    // more would be written past its end.
    if (options_.size() == maxMeshOptions) throw std::logic_error("mesh shape '" + name_ + "': too many options");
    for (const Option& other : options_)
        if (other.name == o.name) throw std::logic_error("mesh shape '" + name_ + "': option '" + o.name + "' twice");
    options_.push_back(std::move(o));
    return *this;
}

MeshMaker& MeshMaker::number(std::string name, float fallback) { return option({std::move(name), Kind::Number, fallback, {}}); }
MeshMaker& MeshMaker::whole(std::string name, int fallback) { return option({std::move(name), Kind::Whole, double(fallback), {}}); }
MeshMaker& MeshMaker::flag(std::string name, bool fallback) { return option({std::move(name), Kind::Flag, fallback ? 1.0 : 0.0, {}}); }
// The default is position 0, so the list needs at least one name.
MeshMaker& MeshMaker::choice(std::string name, std::vector<std::string> names) {
    return option({std::move(name), Kind::Choice, 0, std::move(names)});
}

// Unused slots stay 0, so two shapes with the same maker and values compare equal and can share a
// mesh.
MeshShape MeshMaker::shape() const {
    MeshShape s;
    s.maker = this;
    for (std::size_t i = 0; i < options_.size(); ++i) s.options[i] = options_[i].fallback;
    return s;
}

// The returned reference lets options be chained on, and it stays valid as more shapes are added.
MeshMaker& MeshMakers::add(std::string name, MeshMaker::Make make) {
    if (find(name)) throw std::logic_error("mesh shape '" + name + "' registered twice");
    return makers_.emplace_back(std::move(name), std::move(make));
}

const MeshMaker* MeshMakers::find(std::string_view name) const {
    for (const MeshMaker& m : makers_)
        if (m.name() == name) return &m;
    return nullptr;
}

std::string MeshMakers::names() const {
    std::vector<std::string> all;
    for (const MeshMaker& m : makers_) all.push_back(m.name());
    return quotedList(all);
}

// On false, out may already hold the defaults and some of the options, so callers must not use it.
bool MeshMakers::read(const FieldValue& field, MeshShape& out, std::string& error) const {
    const json& value = FieldValueJson::json(field);
    const json* options = value.is_object() ? &value : nullptr;
    // The test for "name" comes before the lookup because reading a missing key of a const JSON
    // object is undefined.
    if (!value.is_string() && !(options && options->contains("name") && (*options)["name"].is_string()))
        return error = "expected a shape's name, or {\"name\": ...} with the shape's options", false;
    const std::string name = options ? (*options)["name"].get<std::string>() : value.get<std::string>();
    const MeshMaker* maker = find(name);
    if (!maker) return error = "no mesh shape named \"" + name + "\"; the shapes are " + names(), false;
    // Defaults go in first, so options the file leaves out keep them. For {"name": "ground",
    // "lanes": 0} only the slot of "lanes" is then overwritten.
    out = maker->shape();
    if (!options) return true;
    for (const auto& [key, v] : options->items()) {
        // This key always names the shape, so an option called "name" could never be set from a
        // file.
        if (key == "name") continue;
        const auto& declared = maker->options();
        std::size_t i = 0;
        while (i < declared.size() && declared[i].name != key) ++i;
        if (i == declared.size()) {
            std::vector<std::string> known;
            for (const MeshMaker::Option& o : declared) known.push_back(o.name);
            return error = "shape \"" + name + "\" has no option \"" + key + "\"" +
                           (known.empty() ? std::string(" (it has none)") : "; its options are " + quotedList(known)),
                   false;
        }
        std::string why;
        if (!readOption(declared[i], v, out.options[i], why))
            return error = "shape \"" + name + "\", option \"" + key + "\": " + why, false;
    }
    return true;
}

MeshMakers& meshMakersOf(TypeRegistry& types) { return types.extension<MeshMakers>(); }

} // namespace np
