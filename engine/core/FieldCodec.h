#pragma once
// Decoding of screen-file values into typed component fields. Each supported field type has
// one decode function; vectors of any supported type come for free.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldResolver.h"
#include "engine/core/HandlerBinding.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace np {

// A named content asset of a kind (a folder under content/): templates, sounds, pictures...
template <class Kind> struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
};
struct TemplateKind { static constexpr const char* kind = "templates"; };
struct ResourceKind { static constexpr const char* kind = "resources"; };
struct SoundKind { static constexpr const char* kind = "sounds"; };
struct PictureKind { static constexpr const char* kind = "pictures"; };
struct MaterialKind { static constexpr const char* kind = "materials"; };
struct AnimationKind { static constexpr const char* kind = "animations"; };
using TemplateRef = AssetRef<TemplateKind>;
using SoundRef = AssetRef<SoundKind>;
using PictureRef = AssetRef<PictureKind>;
using MaterialRef = AssetRef<MaterialKind>;
using AnimationRef = AssetRef<AnimationKind>;

namespace fields {

using nlohmann::json;

inline bool decode(const json& j, FieldResolver&, bool& out, std::string& err) {
    if (!j.is_boolean()) return err = "expected true or false", false;
    out = j.get<bool>();
    return true;
}
inline bool decode(const json& j, FieldResolver&, int32_t& out, std::string& err) {
    if (!j.is_number_integer()) return err = "expected a whole number", false;
    auto v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return err = "number out of the 32-bit range", false;
    out = int32_t(v);
    return true;
}
inline bool decode(const json& j, FieldResolver&, float& out, std::string& err) {
    if (!j.is_number()) return err = "expected a number", false;
    out = j.get<float>();
    return true;
}
inline bool decode(const json& j, FieldResolver&, std::string& out, std::string& err) {
    if (!j.is_string()) return err = "expected a text in double quotes", false;
    out = j.get<std::string>();
    return true;
}
template <int N> inline bool decodeFloats(const json& j, float* out, std::string& err) {
    if (!j.is_array() || j.size() != N) return err = "expected a list of " + std::to_string(N) + " numbers", false;
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return err = "expected a list of " + std::to_string(N) + " numbers", false;
        out[i] = j[i].get<float>();
    }
    return true;
}
inline bool decode(const json& j, FieldResolver&, Vec2& out, std::string& err) { return decodeFloats<2>(j, &out.x, err); }
inline bool decode(const json& j, FieldResolver&, Vec3& out, std::string& err) { return decodeFloats<3>(j, &out.x, err); }
inline bool decode(const json& j, FieldResolver&, Vec4& out, std::string& err) { return decodeFloats<4>(j, &out.x, err); }

inline bool decode(const json& j, FieldResolver& r, ObjectRef& out, std::string& err) {
    if (j.is_null()) return out = ObjectRef{}, true; // an unset reference
    if (!j.is_string()) return err = "expected an object name", false;
    out = r.object(j.get<std::string>(), err);
    return err.empty();
}

template <class T> inline bool decode(const json& j, FieldResolver& r, ComponentRef<T>& out, std::string& err) {
    if (j.is_null()) return out = ComponentRef<T>{}, true;
    if (!j.is_string()) return err = "expected an object name", false;
    auto name = j.get<std::string>();
    ObjectRef obj = r.object(name, err);
    if (!err.empty()) return false;
    if (!r.hasComponent(name, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; })) return err = "object '" + name + "' lacks the component this field needs", false;
    out = ComponentRef<T>(obj);
    return true;
}

template <class K> inline bool decode(const json& j, FieldResolver& r, AssetRef<K>& out, std::string& err) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) return err = std::string("expected the name of one of ") + K::kind, false;
    out.name = j.get<std::string>();
    if (!r.assetExists(K::kind, out.name)) return err = std::string("no ") + K::kind + " named '" + out.name + "'", false;
    return true;
}

bool decode(const json& j, FieldResolver& r, HandlerBinding& out, std::string& err);

} // namespace fields

// Enumerations decode from their names. A type opts in with
//   template <> struct EnumNames<FillMethod> { static constexpr std::pair<const char*, FillMethod> names[] = {...}; };
template <class E> struct EnumNames;

namespace fields {

template <class E>
    requires std::is_enum_v<E> && requires { EnumNames<E>::names; }
inline bool decode(const json& j, FieldResolver&, E& out, std::string& err) {
    std::string all;
    if (j.is_string())
        for (auto& [name, value] : EnumNames<E>::names)
            if (j.get<std::string>() == name) return out = value, true;
    for (auto& [name, value] : EnumNames<E>::names) all += (all.empty() ? "" : ", ") + std::string("\"") + name + "\"";
    return err = "expected one of " + all, false;
}

template <class T> inline bool decode(const json& j, FieldResolver& r, std::vector<T>& out, std::string& err) {
    if (!j.is_array()) return err = "expected a list", false;
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T v{};
        if (!decode(j[i], r, v, err)) return err = "entry " + std::to_string(i) + ": " + err, false;
        out.push_back(std::move(v));
    }
    return true;
}

} // namespace fields
} // namespace np
