#pragma once
// Answers the questions a field decoder asks while a screen or template is read: which
// object a name stands for, whether it carries a component, whether an asset exists. The
// screen loader implements it twice: once to check a file, once to wire real objects.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/ObjectRef.h"

namespace np {

class Component;
struct ComponentType;

class FieldResolver {
public:
    virtual ~FieldResolver() = default;
    // The object of that name in the file being read; on failure an empty ref and the error.
    virtual ObjectRef object(std::string_view name, std::string& error) = 0;
    // The object that carries the field being decoded.
    virtual ObjectRef self() = 0;
    // Whether the named object carries a component that passes the test (a C++ type check).
    virtual bool hasComponent(std::string_view objectName, const std::function<bool(const Component&)>& test) = 0;
    virtual const ComponentType* componentType(std::string_view typeName) = 0;
    virtual bool hasComponentNamed(std::string_view objectName, std::string_view typeName) = 0;
    // Content assets by kind ("templates", "resources", "sounds", "pictures", "animations", ...).
    virtual bool assetExists(std::string_view kind, std::string_view name) = 0;
};

} // namespace np
