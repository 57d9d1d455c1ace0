#pragma once
// A registered field read or set by name, by code that does not know the component's type
// (test scripts, tools): plain values (true/false, whole numbers, numbers, texts) as they
// are, references as the objects they name. Other field types (vectors, colours, assets,
// enumerations, bindings) read as nothing and cannot be set this way.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace np {

// In the order of LiveValue's alternatives, so a value's index() is its kind.
enum class FieldKind { Other, Bool, Int, Float, Text, Object, ObjectList };

using LiveValue = std::variant<std::monostate, bool, int32_t, float, std::string, ObjectRef, std::vector<ObjectRef>>;

inline FieldKind kindOf(const LiveValue& v) { return FieldKind(v.index()); }
constexpr bool isPlain(FieldKind k) {
    return k == FieldKind::Bool || k == FieldKind::Int || k == FieldKind::Float || k == FieldKind::Text;
}
constexpr bool isReference(FieldKind k) { return k == FieldKind::Object || k == FieldKind::ObjectList; }

namespace fields {

template <class F> struct Access {
    static constexpr FieldKind kind = FieldKind::Other;
    static LiveValue read(const F&) { return {}; }
};

template <class F, FieldKind K> struct PlainAccess {
    static constexpr FieldKind kind = K;
    static LiveValue read(const F& f) { return f; }
};
template <> struct Access<bool> : PlainAccess<bool, FieldKind::Bool> {};
template <> struct Access<int32_t> : PlainAccess<int32_t, FieldKind::Int> {};
template <> struct Access<float> : PlainAccess<float, FieldKind::Float> {};
template <> struct Access<std::string> : PlainAccess<std::string, FieldKind::Text> {};

template <> struct Access<ObjectRef> {
    static constexpr FieldKind kind = FieldKind::Object;
    static LiveValue read(const ObjectRef& r) { return r; }
};

template <class T> struct Access<ComponentRef<T>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static LiveValue read(const ComponentRef<T>& r) { return r.object(); }
};

template <class T> struct Access<std::vector<T>> {
    static constexpr FieldKind kind = Access<T>::kind == FieldKind::Object ? FieldKind::ObjectList : FieldKind::Other;
    static LiveValue read(const std::vector<T>& list) {
        if constexpr (kind == FieldKind::ObjectList) {
            std::vector<ObjectRef> out;
            out.reserve(list.size());
            for (const T& item : list) out.push_back(std::get<ObjectRef>(Access<T>::read(item)));
            return out;
        } else {
            return {};
        }
    }
};

// Sets a plain field from a value of its own kind; false for any other field or kind.
template <class F> bool write(F& field, const LiveValue& value) {
    if constexpr (isPlain(Access<F>::kind)) {
        if (const F* v = std::get_if<F>(&value)) {
            field = *v;
            return true;
        }
    }
    return false;
}

} // namespace fields
} // namespace np
