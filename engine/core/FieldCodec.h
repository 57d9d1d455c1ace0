/*
 * Checks a screen-file value against the type of the field it is meant for and stores it, the
 * overload being picked by the field's type. The decoders return true on success, or false with a
 * message in err. Those for lists and ranges call the decoder of the type they wrap, while names
 * of objects and assets are looked up through the FieldResolver. A failed decode may already have
 * changed out, so its value counts only after true.
 */
#pragma once
// Decoding of screen-file values into typed component fields. Each supported field type has
// one decode function; vectors of any supported type come for free.
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldResolver.h"
#include "engine/core/FieldValue.h"
#include "engine/core/HandlerBinding.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace np {
namespace fields {

inline bool decode(const FieldValue& v, FieldResolver&, bool& out, std::string& err) {
    if (!v.isBool()) return err = "expected true or false", false;
    out = v.asBool();
    return true;
}
inline bool decode(const FieldValue& v, FieldResolver&, int32_t& out, std::string& err) {
    if (!v.isInteger()) return err = "expected a whole number", false;
    auto n = v.asInteger();
    // Checked before the cast, which would otherwise change the value: 2147483647 passes,
    // 2147483648 is refused.
    if (n < INT32_MIN || n > INT32_MAX) return err = "number out of the 32-bit range", false;
    out = int32_t(n);
    return true;
}
inline bool decode(const FieldValue& v, FieldResolver&, float& out, std::string& err) {
    if (!v.isNumber()) return err = "expected a number", false;
    out = v.asFloat();
    if (!std::isfinite(out)) return err = "number out of the range of a float", false;
    return true;
}
inline bool decode(const FieldValue& v, FieldResolver&, std::string& out, std::string& err) {
    if (!v.isText()) return err = "expected a text in double quotes", false;
    out = v.asText();
    return true;
}
// Writes N floats in a row starting at out, so the vector overloads, which pass &out.x, need their
// components to lie one after another from x.
template <int N> inline bool decodeFloats(const FieldValue& v, float* out, std::string& err) {
    if (!v.isList() || v.size() != N) return err = "expected a list of " + std::to_string(N) + " numbers", false;
    for (int i = 0; i < N; ++i) {
        if (!v[i].isNumber()) return err = "expected a list of " + std::to_string(N) + " numbers", false;
        out[i] = v[i].asFloat();
        if (!std::isfinite(out[i])) return err = "entry " + std::to_string(i) + ": number out of the range of a float", false;
    }
    return true;
}
inline bool decode(const FieldValue& v, FieldResolver&, Vec2& out, std::string& err) { return decodeFloats<2>(v, &out.x, err); }
inline bool decode(const FieldValue& v, FieldResolver&, Vec3& out, std::string& err) { return decodeFloats<3>(v, &out.x, err); }
inline bool decode(const FieldValue& v, FieldResolver&, Vec4& out, std::string& err) { return decodeFloats<4>(v, &out.x, err); }

inline bool decode(const FieldValue& v, FieldResolver& r, ObjectRef& out, std::string& err) {
    if (v.isNull()) return out = ObjectRef{}, true; // an unset reference
    if (!v.isText()) return err = "expected an object name", false;
    out = r.object(v.asText(), err);
    // Success is judged by err alone, so err must be empty on entry; text left from an earlier
    // failure would make a found object count as a failure.
    return err.empty();
}

template <class T> inline bool decode(const FieldValue& v, FieldResolver& r, ComponentRef<T>& out, std::string& err) {
    if (v.isNull()) return out = ComponentRef<T>{}, true;
    if (!v.isText()) return err = "expected an object name", false;
    auto name = v.asText();
    ObjectRef obj = r.object(name, err);
    if (!err.empty()) return false;
    // The dynamic_cast also accepts a component of a type derived from T.
    if (!r.hasComponent(name, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; })) return err = "object '" + name + "' lacks the component this field needs", false;
    out = ComponentRef<T>(obj);
    return true;
}

template <class K> inline bool decode(const FieldValue& v, FieldResolver& r, AssetRef<K>& out, std::string& err) {
    // null means an unset asset and skips the lookup.
    if (v.isNull()) return out = {}, true;
    if (!v.isText()) return err = std::string("expected the name of one of ") + K::kind, false;
    out.name = v.asText();
    if (!r.assetExists(K::kind, out.name)) return err = std::string("no ") + K::kind + " named '" + out.name + "'", false;
    return true;
}

bool decode(const FieldValue& v, FieldResolver& r, HandlerBinding& out, std::string& err);

// The values a number field takes, when not every value of its type makes sense.
struct Range {
    double lowest, highest;
};
// Both bounds are allowed values. The plain decode for N runs first, so a wrong type gets that
// decoder's message and a float that reaches the comparison is finite; a NaN would slip past both
// tests.
template <class N> inline bool decode(const FieldValue& v, FieldResolver& r, N& out, std::string& err, Range range) {
    if (!decode(v, r, out, err)) return false;
    if (double(out) < range.lowest || double(out) > range.highest) {
        // to_string writes six decimals, so the zeros at the end go, then a bare point: 0.500000
        // shows as 0.5 and 10.000000 as 10.
        auto show = [](double d) {
            std::string t = std::to_string(d);
            t.erase(t.find_last_not_of('0') + 1);
            if (t.back() == '.') t.pop_back();
            return t;
        };
        return err = "expected a number from " + show(range.lowest) + " to " + show(range.highest), false;
    }
    return true;
}

// Enumerations decode from their names (EnumNames).
template <class E>
    requires std::is_enum_v<E> && requires { EnumNames<E>::names; }
inline bool decode(const FieldValue& v, FieldResolver&, E& out, std::string& err) {
    if (v.isText()) {
        std::string text = v.asText();
        for (auto& [name, value] : EnumNames<E>::names)
            if (text == name) return out = value, true;
    }
    // Reached by a text that matches no name and by a value that is not text, so both get the full
    // list of names.
    std::string all;
    for (auto& [name, value] : EnumNames<E>::names) all += (all.empty() ? "" : ", ") + std::string("\"") + name + "\"";
    return err = "expected one of " + all, false;
}

template <class T> inline bool decode(const FieldValue& v, FieldResolver& r, std::vector<T>& out, std::string& err) {
    if (!v.isList()) return err = "expected a list", false;
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        T item{};
        // Nested lists stack their prefixes: a fault in item 0 of list 2 reads "entry 2: entry 0:
        // ...". Decoding stops there, with the earlier entries already in out.
        if (!decode(v[i], r, item, err)) return err = "entry " + std::to_string(i) + ": " + err, false;
        out.push_back(std::move(item));
    }
    return true;
}

} // namespace fields
} // namespace np
