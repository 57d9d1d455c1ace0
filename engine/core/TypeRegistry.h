#pragma once
// Component types and their fields and handlers, registered once in code by member pointer:
//
//   types.add<Door>("Door")
//       .field("Hinge", &Door::Hinge)
//       .handler("Open", &Door::Open);
//
// A screen file can then carry {"type": "Door", "Hinge": "LeftHinge"}; unknown types,
// unknown fields, wrong value types and unknown handlers are refused when the file loads.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"

namespace np {

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class F> TypeBuilder& field(std::string name, F T::*member) {
        return field(std::move(name), member, [](const FieldValue& v, FieldResolver& r, F& out, std::string& err) {
            return fields::decode(v, r, out, err);
        });
    }
    // A field whose values need more than their type to be read, such as a name looked up
    // in a registry: decode(const FieldValue&, FieldResolver&, F&, std::string& error) -> bool.
    template <class F, class Decode> TypeBuilder& field(std::string name, F T::*member, Decode decode) {
        type_.fields.push_back({std::move(name),
                                [member, decode](Component* c, const FieldValue& v, FieldResolver& r, std::string& err) {
                                    F value{};
                                    if (!decode(v, r, value, err)) return false;
                                    if (c) static_cast<T*>(c)->*member = std::move(value);
                                    return true;
                                },
                                fields::Access<F>::kind,
                                [member](const Component& c) { return fields::Access<F>::read(static_cast<const T&>(c).*member); },
                                [member](Component& c, const LiveValue& v) { return fields::write(static_cast<T&>(c).*member, v); }});
        return *this;
    }
    // A number field that takes only the values of that range; any other is refused at load.
    template <class F> TypeBuilder& field(std::string name, F T::*member, fields::Range range) {
        field(std::move(name), member);
        type_.fields.back().decode = [member, range](Component* c, const FieldValue& v, FieldResolver& r, std::string& err) {
            F value{};
            if (!fields::decode(v, r, value, err, range)) return false;
            if (c) static_cast<T*>(c)->*member = value;
            return true;
        };
        return *this;
    }
    TypeBuilder& handler(std::string name, void (T::*fn)()) {
        type_.handlers.push_back({std::move(name), HandlerArg::None,
                                  [fn](Component& c, int, Object*) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& handler(std::string name, void (T::*fn)(int)) {
        type_.handlers.push_back({std::move(name), HandlerArg::Int,
                                  [fn](Component& c, int v, Object*) { (static_cast<T&>(c).*fn)(v); }});
        return *this;
    }
    TypeBuilder& handler(std::string name, void (T::*fn)(Object*)) {
        type_.handlers.push_back({std::move(name), HandlerArg::Object,
                                  [fn](Component& c, int, Object* o) { (static_cast<T&>(c).*fn)(o); }});
        return *this;
    }

private:
    ComponentType& type_;
};

class TypeRegistry {
public:
    template <class T> TypeBuilder<T> add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(T);
        type->make = [] { return std::make_unique<T>(); };
        // A type pays for a per-frame hook only if it overrides it.
        if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)(float)>) type->hooks |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)(float)>)
            type->hooks |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onUiPass), void (Component::*)()>) type->hooks |= HookUiPass;
        types_.push_back(std::move(type));
        return TypeBuilder<T>(*types_.back());
    }

    const ComponentType* find(std::string_view name) const {
        for (auto& t : types_)
            if (t->name == name) return t.get();
        return nullptr;
    }
    const ComponentType* find(std::type_index type) const {
        for (auto& t : types_)
            if (t->type == type) return t.get();
        return nullptr;
    }
    template <class T> const ComponentType& of() const {
        const ComponentType* t = find(typeid(T));
        if (!t) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
        return *t;
    }

    // Registries of other names a screen file may use (the shapes a mesh field names, ...):
    // one of each type T, made the first time it is asked for and kept as long as the
    // types, whose fields may read it.
    template <class T> T& extension() {
        for (auto& [type, value] : extensions_)
            if (type == typeid(T)) return *static_cast<T*>(value.get());
        auto value = std::make_shared<T>();
        T& made = *value;
        extensions_.emplace_back(typeid(T), std::move(value));
        return made;
    }

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
};

} // namespace np
