#pragma once
// What the engine knows of a component type: how to make one, which hooks it overrides,
// its fields (decoded from screen files) and its handlers (called by name from buttons,
// animation events and delayed calls).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/FieldAccess.h"

namespace np {

class Component;
class Object;
class FieldResolver;
class FieldValue;

enum class HandlerArg { None, Int, Object };

struct HandlerInfo {
    std::string name;
    HandlerArg arg = HandlerArg::None;
    std::function<void(Component&, int, Object*)> call;
};

struct FieldInfo {
    std::string name;
    // Decodes a screen-file value into the field of the given component (or, with a null
    // component, only checks it). Returns false and fills the error text on bad input.
    std::function<bool(Component*, const FieldValue&, FieldResolver&, std::string& error)> decode;
    // The field by name, for code that does not know the component's type (FieldAccess.h).
    FieldKind kind = FieldKind::Other;
    std::function<LiveValue(const Component&)> read;
    std::function<bool(Component&, const LiveValue&)> write;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    unsigned hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    // Handlers may be overloaded by argument kind (a load by position and by name).
    const HandlerInfo* handler(std::string_view n, HandlerArg arg) const {
        for (auto& h : handlers)
            if (h.name == n && h.arg == arg) return &h;
        return nullptr;
    }
    const HandlerInfo* handler(std::string_view n) const {
        for (auto& h : handlers)
            if (h.name == n) return &h;
        return nullptr;
    }
};

} // namespace np
